/*
 * Makes a new untitled estimate from rows already in the work tables, through a temporary file.
 * The copy file is named in `folder`; a generation-6 writer writes the rows of `rowsKey` into it,
 * and OpenDocuments::open reads it back as a working copy. Only after a successful open is an
 * untitled caption taken, and the document is marked changed. Each failure shows a message and
 * returns null.
 */
#include "documents/untitledcopy.h"

#include "documents/estimatecopyfile.h"
#include "documents/estimatedocument.h"
#include "documents/estimatefilewrite.h"
#include "documents/opendocuments.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutv6.h"
#include "formats/worktablestore.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

namespace rova::documents {

EstimateDocument* OpenRowsAsUntitled(OpenDocuments& documents, EstimateDocument& source,
    const QString& rowsKey, const QString& folder)
{
    // The message prefix used for both write failures; the file's own error text follows it when
    // the file name could not be set up.
    const QString notWritten = QStringLiteral("\r\n新しい見積書を作成できませんでした。");
    const ui::BusyCursor busy;
    const EstimateCopyFile file(folder, source);
    if (!file.isValid()) {
        ui::Messages::error(notWritten + QStringLiteral("\r\n") + file.errorString());
        return nullptr;
    }
    formats::WorkTableStore tables(source.workFolder());
    // Written with the source estimate's write options, so the copy is stored as the source would
    // be.
    formats::GenerationWriter writer(
        tables, formats::v6::generation6(), EstimateWriteOptionsOf(source));
    if (!writer.write(file.path(), rowsKey, os::SaveFile::LinkAtTarget::Replaced)) {
        ui::Messages::error(notWritten);
        return nullptr;
    }
    // Opening shows its own message when reading fails, so none is added here. sourceName makes
    // those messages name the source's file.
    EstimateDocument* copy = documents.open(file.path(), OpenMode::WorkingCopy, file.sourceName());
    if (!copy)
        return nullptr;
    // Taken only after the open succeeded, so a failed copy uses up no untitled number.
    copy->captionAndBackupName(documents.takeUntitledCaption());
    copy->setModified(true);
    return copy;
}

} // namespace rova::documents
