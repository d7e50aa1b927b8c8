/*
 * Makes a working copy of an open estimate by writing it to a staging file and reading it back as
 * a new document, then gives the copy a numbered caption. CopyEstimate posts the source's pending
 * edits, builds an EstimateCopyFile, writes with WriteEstimateV6 and opens the file as a working
 * copy. It passes the source's name so that read errors name the source. It collects the open
 * captions before the copy opens, so the copy's own first caption is not counted. Each failure
 * shows its message and returns null.
 */
#include "documents/estimatecopy.h"

#include "documents/estimatecopyfile.h"
#include "documents/estimatedocument.h"
#include "documents/estimatefilewrite.h"
#include "documents/opendocuments.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

namespace rova::documents {

namespace {

// The highest number a caption takes: the search below stops short of it and falls back to it.
constexpr int kLastCopyNumber = 499;

const QString kNotWritten = QStringLiteral("\r\n見積書の複製を作成できませんでした。");

QStringList openCaptions(const OpenDocuments& documents)
{
    QStringList captions;
    for (const EstimateDocument* document : documents.documents())
        captions << document->caption();
    return captions;
}

} // namespace

QString CopyCaption(
    const QString& prefix, const QString& sourceCaption, const QStringList& captionsInUse)
{
    const auto caption = [&](int number) {
        return prefix + QString::number(number) + QStringLiteral(" ～ ") + sourceCaption;
    };
    // For prefix P and source caption A, with "P1 ～ A" and "P2 ～ A" in use, the loop returns "P3 ～
    // A". With 1 to 498 all taken, "P499 ～ A" is returned even if it is in use.
    for (int number = 1; number < kLastCopyNumber; ++number) {
        if (!captionsInUse.contains(caption(number)))
            return caption(number);
    }
    return caption(kLastCopyNumber);
}

EstimateDocument* CopyEstimate(OpenDocuments& documents, EstimateDocument& source,
    const QString& folder, const QString& prefix)
{
    source.postPendingEdits();
    ui::BusyCursor busy;
    // The file object lives until the function returns, so its staging folder outlasts both the
    // write and the read.
    const EstimateCopyFile file(folder, source);
    if (!file.isValid()) {
        ui::Messages::error(kNotWritten + QStringLiteral("\r\n") + file.errorString());
        return nullptr;
    }
    if (QString error; !WriteEstimateV6(source, file.path(), &error)) {
        ui::Messages::error(kNotWritten + QStringLiteral("\r\n") + file.writeRefusal(error));
        return nullptr;
    }
    const QString sourceCaption = source.caption();
    const QStringList captions = openCaptions(documents);
    EstimateDocument* copy = documents.open(file.path(), OpenMode::WorkingCopy, file.sourceName());
    // An empty source caption leaves the copy with the caption its opening gave it, taken from the
    // copy file's name.
    if (copy && !sourceCaption.isEmpty())
        copy->captionAndBackupName(CopyCaption(prefix, sourceCaption, captions));
    return copy;
}

} // namespace rova::documents
