#pragma once

#include "platform/db/table.h"
#include "platform/db/value.h"

#include <vector>

namespace rova::db {

/// A row as a user marked it (the marks of a grid): its bookmark, the opening of the cursor it
/// was marked in, the row's primary key then and the file's committed deletions then of rows
/// under the key's first field (its estimate, its item code; every deletion for a file without
/// a primary key). A mark stands for its row only while all four hold: rows written again under
/// the row ids of others (an estimate restored for an undo), another file opened by the same
/// cursor (another items master), a key changed since or rows under the same first field
/// deleted since (a row inserted after a delete may take the freed row id and the key of the
/// row deleted) make the row another one. The deletes of other estimates' rows, or of other
/// items, leave it standing: no row of theirs can come back with its key.
struct RowMark {
    Table::Bookmark row;
    quint64 opening = 0;
    std::vector<Value> key;
    quint64 deletions = 0;

    bool isNull() const { return row.isNull(); }
    bool operator==(const RowMark&) const = default;
};

/// The marks of the rows `rows` of `table` as they are now, read without moving the cursor; a
/// row the file no longer holds gets a null mark. Empty marks while `table` is closed.
std::vector<RowMark> rowMarksOf(Table& table, const std::vector<Table::Bookmark>& rows);

/// Whether each of `marks` still stands for its row in `table`: marked in the cursor's opening
/// now, the row still in the file with the key it had. Whether the row lies in the cursor's
/// range is `Table::bookmarkValid`.
std::vector<bool> rowMarksStand(Table& table, const std::vector<RowMark>& marks);

} // namespace rova::db
