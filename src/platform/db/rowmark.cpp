/*
 * Builds and checks the row marks of a grid. It reads the primary keys of many bookmarked rows
 * through the store in batches of `TableStore::batchSize`, without moving the cursor. Each key is
 * paired with the cursor's opening and the committed deletion count under the key's first field.
 * `rowMarksStand` rebuilds the marks the same way and compares them whole.
 */
#include "platform/db/rowmark.h"

#include "platform/db/tablestore.h"

#include <algorithm>
#include <optional>

namespace rova::db {

namespace {

using Key = std::vector<Value>;

/// The fields of the table's primary index; a table without one is told by its first field,
/// which only shows whether the row is there.
std::vector<int> keyFieldsOf(const TableDef& def, bool& hasKey)
{
    std::vector<int> fields;
    for (const IndexDef& index : def.indexes)
        if (index.primary)
            for (const QString& name : index.fields)
                fields.push_back(def.fieldIndex(name));
    hasKey = !fields.empty();
    // Without a primary key, field 0 is read only so that a present row yields a non-empty cache;
    // the key built from it stays empty.
    if (!hasKey)
        fields.push_back(0);
    return fields;
}

/// The primary keys of the rows `rowids` as the file holds them, read in batches; nothing for a
/// row that is gone.
std::vector<std::optional<Key>> keysOf(Table& table, const std::vector<qint64>& rowids)
{
    TableStore& store = *table.openStore();
    bool hasKey = false;
    const std::vector<int> fields = keyFieldsOf(store.def(), hasKey);
    std::vector<std::optional<Key>> keys;
    keys.reserve(rowids.size());
    std::vector<RowCache> rows;
    for (size_t start = 0; start < rowids.size(); start += TableStore::batchSize) {
        const size_t end = std::min(rowids.size(), start + size_t(TableStore::batchSize));
        const std::vector<qint64> batch(
            rowids.begin() + std::ptrdiff_t(start), rowids.begin() + std::ptrdiff_t(end));
        // The loop relies on `rows` holding one cache per row id of the batch in the same order,
        // because `keys` must line up with `rowids` entry for entry.
        store.readRows(batch, fields, rows);
        for (const RowCache& row : rows) {
            if (row.isEmpty()) {
                keys.emplace_back();
                continue;
            }
            Key key;
            if (hasKey)
                for (const int field : fields)
                    key.push_back(row.value(field));
            keys.emplace_back(std::move(key));
        }
    }
    return keys;
}

} // namespace

std::vector<RowMark> rowMarksOf(Table& table, const std::vector<Table::Bookmark>& rows)
{
    std::vector<RowMark> marks(rows.size());
    if (!table.active())
        return marks;
    std::vector<qint64> rowids;
    rowids.reserve(rows.size());
    for (const Table::Bookmark& row : rows)
        rowids.push_back(row.rowid);
    std::vector<std::optional<Key>> keys = keysOf(table, rowids);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A null bookmark, or a row no longer in the file, keeps the default mark, whose null
        // bookmark keeps it from ever standing.
        if (rows[i].isNull() || !keys[i])
            continue;
        // An empty key, which comes from a table without a primary key, takes the count of all
        // committed deletions.
        const quint64 deletions = keys[i]->empty() ? table.committedDeletions()
                                                   : table.committedDeletions(keys[i]->front());
        marks[i] = {rows[i], table.opening(), std::move(*keys[i]), deletions};
    }
    return marks;
}

std::vector<bool> rowMarksStand(Table& table, const std::vector<RowMark>& marks)
{
    std::vector<bool> stand(marks.size(), false);
    if (!table.active())
        return stand;
    std::vector<Table::Bookmark> rows;
    rows.reserve(marks.size());
    for (const RowMark& mark : marks)
        rows.push_back(mark.row);
    const std::vector<RowMark> now = rowMarksOf(table, rows);
    for (size_t i = 0; i < marks.size(); ++i)
        stand[i] = !marks[i].isNull() && now[i] == marks[i];
    return stand;
}

} // namespace rova::db
