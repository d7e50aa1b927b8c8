#include "documents/untitledcopy.h"

#include "documents/estimatedocument.h"
#include "documents/estimatefilewrite.h"
#include "documents/opendocuments.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutv6.h"
#include "formats/worktablestore.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QTemporaryFile>

namespace rova::documents {

EstimateDocument* OpenRowsAsUntitled(OpenDocuments& documents, EstimateDocument& source,
    const QString& rowsKey, const QString& folder)
{
    const QString notWritten = QStringLiteral("\r\n新しい見積書を作成できませんでした。");
    const ui::BusyCursor busy;
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("~=tempXXXXXX.qi6")));
    if (!file.open()) {
        ui::Messages::error(notWritten + QStringLiteral("\r\n") + file.errorString());
        return nullptr;
    }
    file.close();
    formats::WorkTableStore tables(source.workFolder());
    formats::GenerationWriter writer(
        tables, formats::v6::generation6(), EstimateWriteOptionsOf(source));
    if (!writer.write(file.fileName(), rowsKey, os::SaveFile::LinkAtTarget::Replaced)) {
        ui::Messages::error(notWritten);
        return nullptr;
    }
    EstimateDocument* copy = documents.open(file.fileName(), OpenMode::WorkingCopy);
    if (!copy)
        return nullptr;
    copy->captionAndBackupName(documents.takeUntitledCaption());
    copy->setModified(true);
    return copy;
}

} // namespace rova::documents
