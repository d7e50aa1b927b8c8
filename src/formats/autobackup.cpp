/*
 * Writes an estimate's automatic backup copy. The estimate's parts are loaded from the work
 * tables, and their view state is replaced by the editor's. Layout rows are built from the
 * editor's grid columns. The result is encoded as generation 6 with layout colours and streamed to
 * the backup path. Names that already begin with "~=" and keys without a header row produce no
 * file.
 */
#include "formats/autobackup.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatefilesave.h"
#include "formats/recordlayoutv6.h"
#include "formats/rowspansource.h"
#include "formats/worktablestore.h"

#include <QDir>

namespace rova::formats {

namespace {

const QString kBackupPrefix = QStringLiteral("~=");

/// `name` with path separators, characters file systems refuse and control characters
/// replaced, so it names one file inside the backup folder.
QString safeFileName(const QString& name)
{
    QString safe = name;
    // Each control character or reserved character becomes '_'. For example, "A/B:1" becomes
    // "A_B_1".
    for (QChar& c : safe) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return safe;
}

std::vector<Row> gridLayoutRows(const AutoBackupSource& source, const Row& header)
{
    std::vector<Row> rows;
    // Every grid-layout row carries the header's layout number fPHyo, one row per column in column
    // order.
    const qint64 layoutNo = integerOf(header.value(fld::fPHyo));
    for (const GridColumn& column : source.columns) {
        Row row = newLayoutRow();
        row.set(fld::fPHyo, layoutNo);
        row.set(fld::fFldName, column.fieldName);
        row.set(fld::fWidth, qint64(column.width));
        row.set(fld::fRead, qint64(column.readOnly ? 1 : 0));
        row.set(fld::fCColor, qint64(column.colour));
        row.set(fld::fFColor, qint64(column.fontColour));
        row.set(fld::fTAlign, qint64(column.titleAlignment));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

QString autoBackupPath(const QString& backupFolder, const QString& backupName)
{
    return QDir(backupFolder).filePath(kBackupPrefix + safeFileName(backupName) + ".qi6");
}

bool WriteAutoBackup(WorkTableStore& tables, const QString& key, const AutoBackupSource& source)
{
    // A name that already carries the backup prefix is refused before any table is read.
    if (source.backupName.startsWith(kBackupPrefix))
        return false;
    return asEstimateFileError([&] {
        EstimateContent parts = tables.loadParts(key);
        if (!parts.hasHeader)
            return false;
        parts.view = source.view;
        const std::vector<Row> layoutRows = gridLayoutRows(source, parts.header);
        RowSpanSource layouts(layoutRows);
        EncodeOptions options;
        // Colours are encoded only because this option is set; the rows from gridLayoutRows carry
        // them.
        options.layoutColours = true;
        const GenerationEncoder encoder(v6::generation6(), options);
        saveStreamed(
            autoBackupPath(source.backupFolder, source.backupName),
            [&](const ByteSink& sink) {
                encodeFromTables(tables, key, parts, layouts, encoder, sink);
            },
            os::SaveFile::LinkAtTarget::Replaced);
        return true;
    });
}

} // namespace rova::formats
