/*
 * Writes set rows from the set-item maintenance model to the undo record file, each tagged with
 * the kind of operation, and picks the rows by the item's set flag.
 */
#include "features/masters/rules/setrowsforundo.h"

#include "formats/setrowrecordfile.h"
#include "model/engine/setitemmaintenance.h"

namespace rova::masters {

namespace {

void writeRow(const model::SetRow& row, SetRowUndoKind kind, formats::RecordFileWriter& file)
{
    model::SetRowRecord record;
    record.operation = std::uint8_t(kind);
    model::SetRowToRecord(row, record);
    formats::writeSetRowRecord(file, record);
}

} // namespace

void SaveSetRowsForUndo(const QString& setFlag, SetRowUndoKind kind, int code,
    const QSet<int>& selectedCodes, model::SetItemMaintenance& sets,
    formats::RecordFileWriter& file)
{
    if (setFlag == QLatin1String("1")) {
        for (const model::SetRow& row : sets.rowsOfSet(code))
            writeRow(row, kind, file);
    } else if (setFlag == QLatin1String("2")) {
        // Rows whose set item is also selected are skipped, since saving that set item writes all
        // of its rows.
        for (const model::SetRow& row : sets.rowsUsingMember(code))
            if (!selectedCodes.contains(row.cd))
                writeRow(row, kind, file);
    }
}

} // namespace rova::masters
