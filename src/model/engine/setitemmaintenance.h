#pragma once

#include "model/engine/setrowrecord.h"

#include <map>
#include <memory>
#include <vector>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::model {

/// Maintenance of set items (セット品番) in the items master in use (alias RIZIVAD6): the
/// member rows of the set table Q6HINSET and the set flags of the items in Q8HINMEI. Works on
/// cursors of its own, so the callers' cursors keep their ranges.
class SetItemMaintenance {
public:
    explicit SetItemMaintenance(db::Session& session);
    ~SetItemMaintenance();

    /// Deletes every row of the set and clears the set flag of each member no other set uses.
    void DeleteItemSet(int setCode);

    /// Deletes every row whose member is the item, closing the gap in the row numbers of each
    /// set concerned.
    void RemoveItemFromSets(int itemCode);

    /// Moves every row of the set `oldCode` to the set `newCode`; nothing when they are equal.
    /// foCD follows the new code.
    void RecodeSetParent(int oldCode, int newCode);
    /// Replaces the member `oldCode` by `newCode` in every set row; nothing when they are equal.
    /// foHinCD follows the new code.
    void RecodeSetChild(int oldCode, int newCode);
    /// Gives the items of `newCodes` (old code -> new code) their new codes in every set row
    /// that names them, as set item or as member, each row once and in one step, so that a new
    /// code which is also an old one is never re-coded twice; foCD and foHinCD follow. Rows
    /// naming no moved item are left alone. The new places must be free.
    void RecodeItems(const std::map<int, int>& newCodes);

    /// The rows of the set, in row order.
    std::vector<SetRow> rowsOfSet(int setCode);
    /// The rows naming the item as their member, in the order of the member index.
    std::vector<SetRow> rowsUsingMember(int memberCode);

private:
    void clearSetFlagUnlessShared(int memberCode, int setCode);
    void closeGap(int setCode, int removedRow);

    std::unique_ptr<db::Table> rows_;
    std::unique_ptr<db::Table> rowsByMember_;
    std::unique_ptr<db::Table> items_;
};

/// The set row the cursor is on.
SetRow readSetRow(const db::Table& setTable);
/// The set rows whose first key field in the cursor's order (the set code in primary order,
/// the member in the order "fHinCD") is `key`, in that order. Any range of the cursor is
/// lifted.
std::vector<SetRow> readSetRows(db::Table& setTable, int key);
/// Writes a set row into the cursor's row, which the caller has put in insert or edit state;
/// the set code only when `withSetCode` is true.
void writeSetRow(db::Table& setTable, const SetRow& row, bool withSetCode);

/// The cursor's current set row into the record (an empty multiplier as 1).
void SetRowToRecord(const db::Table& setTable, SetRowRecord& record);
/// The record into the cursor's current row (in insert or edit state; the caller posts).
void RecordToSetRow(const SetRowRecord& record, db::Table& setTable, bool withSetCode);

} // namespace rova::model
