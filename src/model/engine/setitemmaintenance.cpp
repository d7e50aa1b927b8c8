/*
 * Maintains the set-item rows of the items database: reading and writing SetRow records, deleting
 * a set, removing an item from every set and giving sets or members new codes. Two cursors lie on
 * the set-rows table: one keyed by set code and row number, one indexed by member code. A third
 * cursor on the items table clears a member's set flag. Each public change runs in one Transaction
 * and commits only after every row is done.
 */
#include "model/engine/setitemmaintenance.h"
#include "model/schema/fieldnames.h"

#include "model/schema/tablenames.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <vector>

namespace rova::model {

namespace {

std::unique_ptr<db::Table> openItemsTable(
    db::Session& session, const char* name, const QString& index = {})
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(QString::fromLatin1(schema::kItemsAlias));
    table->setTableName(QString::fromLatin1(name));
    // Only rowsByMember_ is given an index name here; the other cursors get the empty default.
    table->setIndexName(index);
    table->open();
    return table;
}

int intField(const db::Table& t, const char* name)
{
    const db::Field& field = t.field(QString::fromLatin1(name));
    return field.isNull() ? 0 : field.asInteger();
}

/// Rewrites a code of every row whose leading key field of the cursor's index is `key`: the
/// code field and its companion that remembers the row's codes (foCD, foHinCD).
void rewriteRows(
    db::Table& rows, int key, const char* field, const char* companion, int value)
{
    db::Transaction transaction;
    // Each rewritten row stops matching the old code, so the loop ends when none is left. Callers
    // pass a value different from the key, since a row rewritten to its own code would be found
    // again.
    while (rows.findKey({key})) {
        rows.edit();
        rows.field(field).setAsInteger(value);
        rows.field(companion).setAsInteger(value);
        rows.post();
    }
    transaction.commit();
}

int mapped(const std::map<int, int>& newCodes, int code)
{
    const auto found = newCodes.find(code);
    // Codes missing from the map keep their value.
    return found == newCodes.end() ? code : found->second;
}

} // namespace

SetRow readSetRow(const db::Table& t)
{
    SetRow row;
    row.cd = intField(t, fld::fCD);
    row.gyo = static_cast<std::int16_t>(intField(t, fld::fGyo));
    row.hinCD = intField(t, fld::fHinCD);
    const db::Field& multiplier = t.field(fld::fBai);
    // A null multiplier leaves bai empty, and writeSetRow clears the field for an empty bai, so
    // null survives a read and a write.
    if (!multiplier.isNull())
        row.bai = static_cast<std::int16_t>(multiplier.asInteger());
    row.oCD = intField(t, fld::foCD);
    row.oHinCD = intField(t, fld::foHinCD);
    return row;
}

std::vector<SetRow> readSetRows(db::Table& rows, int key)
{
    // The range limits the cursor to rows whose leading index field is key. It is cancelled before
    // returning, so later findKey calls see the whole table.
    rows.setRange({key}, {key});
    std::vector<SetRow> found;
    for (rows.first(); !rows.eof(); rows.next())
        found.push_back(readSetRow(rows));
    rows.cancelRange();
    return found;
}

void writeSetRow(db::Table& t, const SetRow& row, bool withSetCode)
{
    if (withSetCode)
        t.field(fld::fCD).setAsInteger(row.cd);
    t.field(fld::fGyo).setAsInteger(row.gyo);
    t.field(fld::fHinCD).setAsInteger(row.hinCD);
    if (row.bai)
        t.field(fld::fBai).setAsInteger(*row.bai);
    else
        t.field(fld::fBai).clear();
    t.field(fld::foCD).setAsInteger(row.oCD);
    t.field(fld::foHinCD).setAsInteger(row.oHinCD);
}

void SetRowToRecord(const db::Table& setTable, SetRowRecord& record)
{
    SetRowToRecord(readSetRow(setTable), record);
}

void RecordToSetRow(const SetRowRecord& record, db::Table& setTable, bool withSetCode)
{
    SetRow row;
    // The flag passed here is fixed; only withSetCode decides whether fCD is stored.
    RecordToSetRow(record, row, true);
    writeSetRow(setTable, row, withSetCode);
}

SetItemMaintenance::SetItemMaintenance(db::Session& session)
    : rows_(openItemsTable(session, schema::kSetRowsTable))
    , rowsByMember_(openItemsTable(session, schema::kSetRowsTable, fld::fHinCD))
    , items_(openItemsTable(session, schema::kItemsTable))
{
}

SetItemMaintenance::~SetItemMaintenance() = default;

std::vector<SetRow> SetItemMaintenance::rowsOfSet(int setCode)
{
    return readSetRows(*rows_, setCode);
}

std::vector<SetRow> SetItemMaintenance::rowsUsingMember(int memberCode)
{
    return readSetRows(*rowsByMember_, memberCode);
}

void SetItemMaintenance::DeleteItemSet(int setCode)
{
    db::Transaction transaction;
    // The members are collected into a vector before any row is deleted.
    const std::vector<SetRow> members = rowsOfSet(setCode);
    for (const SetRow& member : members) {
        // A member keeps its set flag while any row of another set still holds it.
        clearSetFlagUnlessShared(member.hinCD, setCode);
        if (rows_->findKey({setCode, int(member.gyo)}))
            rows_->deleteRecord();
    }
    transaction.commit();
}

void SetItemMaintenance::clearSetFlagUnlessShared(int memberCode, int setCode)
{
    db::Table& byMember = *rowsByMember_;
    byMember.setRange({memberCode}, {memberCode});
    bool shared = false;
    // Stops at the first row that belongs to another set.
    for (byMember.first(); !byMember.eof() && !shared; byMember.next())
        shared = intField(byMember, fld::fCD) != setCode;
    byMember.cancelRange();
    // A member with no row in the items table is left alone.
    if (shared || !items_->findKey({memberCode}))
        return;
    items_->edit();
    items_->field(fld::fSetFlg).clear();
    items_->post();
}

void SetItemMaintenance::RemoveItemFromSets(int itemCode)
{
    db::Transaction transaction;
    // Each pass deletes one row holding the item and moves the later rows of its set up by one.
    // Removing row 2 of rows 1 to 4 leaves rows 1 to 3.
    while (rowsByMember_->findKey({itemCode})) {
        const SetRow removed = readSetRow(*rowsByMember_);
        rowsByMember_->deleteRecord();
        closeGap(removed.cd, removed.gyo);
    }
    transaction.commit();
}

void SetItemMaintenance::closeGap(int setCode, int removedRow)
{
    rows_->setRange({setCode}, {setCode});
    std::vector<int> later;
    for (rows_->first(); !rows_->eof(); rows_->next())
        if (const int row = intField(*rows_, fld::fGyo); row > removedRow)
            later.push_back(row);
    rows_->cancelRange();
    // Rows are renumbered in ascending order, so row r moves to r−1 only after that place has been
    // freed.
    for (int row : later) {
        if (!rows_->findKey({setCode, row}))
            continue;
        rows_->edit();
        rows_->field(fld::fGyo).setAsInteger(row - 1);
        rows_->post();
    }
}

void SetItemMaintenance::RecodeSetParent(int oldCode, int newCode)
{
    // Equal codes are skipped, since rewriteRows would keep finding the rows it rewrote.
    if (oldCode != newCode)
        rewriteRows(*rows_, oldCode, fld::fCD, fld::foCD, newCode);
}

void SetItemMaintenance::RecodeSetChild(int oldCode, int newCode)
{
    if (oldCode != newCode)
        rewriteRows(*rowsByMember_, oldCode, fld::fHinCD, fld::foHinCD, newCode);
}

// The rows leave their places before any comes back, so no new key meets an old one.
void SetItemMaintenance::RecodeItems(const std::map<int, int>& newCodes)
{
    // Keyed by set code and row number, so a row reached both as a set's row and as a member's row
    // is kept once, as first read.
    std::map<std::pair<int, int>, SetRow> touched;
    for (const auto& [oldCode, newCode] : newCodes) {
        // All rows are read in their old codes before anything is changed.
        for (const SetRow& row : rowsOfSet(oldCode))
            touched.emplace(std::pair{row.cd, int(row.gyo)}, row);
        for (const SetRow& row : rowsUsingMember(oldCode))
            touched.emplace(std::pair{row.cd, int(row.gyo)}, row);
    }
    db::Transaction transaction;
    for (const auto& [key, row] : touched)
        if (rows_->findKey({key.first, key.second}))
            rows_->deleteRecord();
    for (auto [key, row] : touched) {
        // Both a code and the companion that remembers it take the mapped code; a set whose code
        // and member codes are all unmapped is written back unchanged.
        row.cd = row.oCD = mapped(newCodes, row.cd);
        row.hinCD = row.oHinCD = mapped(newCodes, row.hinCD);
        rows_->append();
        writeSetRow(*rows_, row, true);
        rows_->post();
    }
    transaction.commit();
}

} // namespace rova::model
