/*
 * Gathers what a generation-6 writer needs from a document and writes the estimate file.
 * layoutRows turns the grid's current columns into rows of the grid layout table.
 * EstimateWriteOptionsOf joins those rows with the report folder read from the INI file and the
 * view state. WriteEstimateV6 then hands them to a GenerationWriter over the document's work
 * tables.
 */
#include "documents/estimatefilewrite.h"
#include "model/schema/fieldnames.h"

#include "documents/estimatedocument.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutv6.h"
#include "formats/worktablestore.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "model/schema/schema.h"
#include "platform/os/inifile.h"

namespace rova::documents {

namespace {

std::vector<formats::Row> layoutRows(const EstimateDocument& document)
{
    const db::TableDef& def = model::schema::tableDef(model::schema::kGridLayoutTable);
    const int layoutNo = document.viewState().layoutNo;
    std::vector<formats::Row> rows;
    // Positions are numbered from 1 in grid order: the first column gets fNo 1, the second 2.
    qint64 position = 0;
    for (const GridLayoutColumn& column : document.gridColumns()) {
        formats::Row row(def);
        // Every row carries the estimate's key and the current layout number, so the rows form one
        // layout of this estimate.
        row.set(fld::fMisNo, document.key());
        row.set(fld::fPHyo, qint64(layoutNo));
        row.set(fld::fNo, ++position);
        row.set(fld::fFldName, column.fieldName);
        row.set(fld::fWidth, qint64(column.width));
        // The read-only flag is stored as 1 or 0.
        row.set(fld::fRead, qint64(column.readOnly ? 1 : 0));
        row.set(fld::fTAlign, qint64(column.titleAlignment));
        row.set(fld::fFColor, qint64(column.fontColour));
        row.set(fld::fCColor, qint64(column.colour));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

formats::EstimateWriteOptions EstimateWriteOptionsOf(const EstimateDocument& document)
{
    formats::EstimateWriteOptions options;
    options.reportFolder = os::IniFile(document.iniFile())
                               .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
                                   QString::fromLatin1(model::inikeys::kLayoutsFolder));
    options.view = document.viewState();
    options.detailColumns = layoutRows(document);
    return options;
}

bool WriteEstimateV6(const EstimateDocument& document, const QString& fileName, QString* error)
{
    formats::WorkTableStore tables(document.workFolder());
    formats::GenerationWriter writer(
        tables, formats::v6::generation6(), EstimateWriteOptionsOf(document));
    // Replaced makes a link found under fileName get replaced rather than written through.
    const bool written
        = writer.write(fileName, document.key(), os::SaveFile::LinkAtTarget::Replaced);
    // error may be null; the reason is then dropped, and only the false result reports the
    // failure.
    if (!written && error)
        *error = writer.errorString();
    return written;
}

} // namespace rova::documents
