/*
 * Replays the set-row undo records on the set-rows cursor and writes the inverse of each record to
 * one writer that targets both the redo file and the undo file. run reads every record, first
 * deletes the current rows of the re-coded records, then replays the records in order. Consecutive
 * records are grouped by set, and a set that lost rows is renumbered when its group ends. The
 * writer is handed to keepWhenCommitted, so the files are replaced only when the caller's
 * transaction commits.
 */
#include "features/masters/rules/setrowundo.h"

#include "features/masters/rules/setrowsforundo.h"
#include "formats/recordfilesaside.h"
#include "formats/recordfilewriter.h"
#include "formats/setrowrecordfile.h"
#include "model/engine/setitemmaintenance.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::masters {

namespace {

// The record is taken by value, so the caller's copy keeps its kind.
model::SetRowRecord withKind(model::SetRowRecord record, SetRowUndoKind kind)
{
    record.operation = std::uint8_t(kind);
    return record;
}

SetRowUndoKind kindOf(const model::SetRowRecord& record)
{
    return SetRowUndoKind(record.operation);
}

} // namespace

SetRowUndo::SetRowUndo(db::Table& setRows, const formats::ItemWorkFiles& files)
    : rows_(setRows)
    , files_(files)
{
}

void SetRowUndo::run()
{
    // The whole file is read into memory before the writer is built, and that writer also names
    // the undo file.
    const std::vector<model::SetRowRecord> records
        = formats::readSetRowRecords(files_.setRowUndo());
    if (records.empty())
        return;
    // The inverse goes to the redo file and, as the next undo, to the undo file.
    const auto redo = std::make_shared<formats::RecordFileWriter>(
        QStringList{files_.setRowRedo(), files_.setRowUndo()});
    restoreRecodedRows(records);
    currentSet_ = 0;
    rowsDeleted_ = false;
    bool first = true;
    for (const model::SetRowRecord& record : records) {
        // Sets are told apart by a change of fCD between consecutive records; with records of sets
        // 4, 4, 7, set 4 is renumbered when the first 7 arrives if a row was deleted from it, and
        // set 7 is renumbered after the loop.
        if (first || record.cd != currentSet_) {
            if (!first && rowsDeleted_)
                renumber(currentSet_);
            currentSet_ = record.cd;
            rowsDeleted_ = false;
            first = false;
        }
        replay(record, *redo);
    }
    if (rowsDeleted_)
        renumber(currentSet_);
    formats::keepWhenCommitted({redo});
}

// Re-coded rows leave their places first, so that rows restored to the old codes find them
// free.
void SetRowUndo::restoreRecodedRows(const std::vector<model::SetRowRecord>& records)
{
    // Re-coded rows are looked up by their current set and row number; a row that is not found is
    // left alone.
    for (const model::SetRowRecord& record : records)
        if (kindOf(record) == SetRowUndoKind::Recoded && findRow(record.cd, record.gyo))
            rows_.deleteRecord();
}

void SetRowUndo::replay(const model::SetRowRecord& record, formats::RecordFileWriter& redo)
{
    switch (kindOf(record)) {
    case SetRowUndoKind::Added:
        deleteAddedRow(record, redo);
        break;
    case SetRowUndoKind::Recoded:
        restoreRecodedRow(record, redo);
        break;
    case SetRowUndoKind::Removed:
        reinsertRemovedRow(record, redo);
        break;
    }
}

void SetRowUndo::deleteAddedRow(const model::SetRowRecord& record, formats::RecordFileWriter& redo)
{
    // A row that is already gone is skipped, but its inverse is written either way.
    if (findRow(record.cd, record.gyo)) {
        rows_.deleteRecord();
        rowsDeleted_ = true;
    }
    formats::writeSetRowRecord(redo, withKind(record, SetRowUndoKind::Removed));
}

void SetRowUndo::restoreRecodedRow(
    const model::SetRowRecord& record, formats::RecordFileWriter& redo)
{
    // The row is appended again under its old codes, since restoreRecodedRows already deleted it
    // under the new ones; the row number comes from the record.
    model::SetRowRecord restored = record;
    restored.cd = record.oCD;
    restored.hinCD = record.oHinCD;
    rows_.append();
    model::RecordToSetRow(restored, rows_, true);
    rows_.post();
    // The inverse is read back from the posted row and names the codes just undone as its old
    // ones, so replaying it re-codes the row again.
    model::SetRowRecord inverse;
    inverse.operation = std::uint8_t(SetRowUndoKind::Recoded);
    model::SetRowToRecord(rows_, inverse);
    inverse.oCD = record.cd;
    inverse.oHinCD = record.hinCD;
    formats::writeSetRowRecord(redo, inverse);
}

void SetRowUndo::reinsertRemovedRow(
    const model::SetRowRecord& record, formats::RecordFileWriter& redo)
{
    // The set's rows move down one place only when the row number is already taken.
    if (findRow(record.cd, record.gyo))
        shiftRowsDown(record.cd, record.gyo);
    rows_.append();
    model::RecordToSetRow(record, rows_, true);
    rows_.post();
    formats::writeSetRowRecord(redo, withKind(record, SetRowUndoKind::Added));
}

// From the last row backwards, so that no number is taken twice on the way.
void SetRowUndo::shiftRowsDown(int setCode, int fromRow)
{
    std::vector<int> numbers;
    // The numbers are collected first because the edits change the keys being walked.
    for (const model::SetRow& row : model::readSetRows(rows_, setCode))
        if (row.gyo >= fromRow)
            numbers.push_back(row.gyo);
    // Reinserting 2 among rows 1 to 4 moves 4 to 5, 3 to 4 and 2 to 3; the appended row then takes
    // 2.
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        if (!findRow(setCode, *it))
            continue;
        rows_.edit();
        rows_.field(fld::fGyo).setAsInteger(*it + 1);
        rows_.post();
    }
}

// Numbers rise in key order and a new number is never above the old one, so none is taken
// twice on the way.
void SetRowUndo::renumber(int setCode)
{
    // Rows 1, 3, 4 become 1, 2, 3; a row already at its number is not edited.
    int next = 1;
    for (const model::SetRow& row : model::readSetRows(rows_, setCode)) {
        if (row.gyo != next && findRow(setCode, row.gyo)) {
            rows_.edit();
            rows_.field(fld::fGyo).setAsInteger(next);
            rows_.post();
        }
        ++next;
    }
}

bool SetRowUndo::findRow(int setCode, int row)
{
    return rows_.findKey({setCode, row});
}

} // namespace rova::masters
