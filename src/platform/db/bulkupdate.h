#pragma once

#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rova::db {

class Statement;
class Table;
class TableStore;

/// Updates many rows of one table file, each found by the value of one field, through
/// prepared statements inside one transaction: the bulk path of the price-book imports. The
/// row found is the first with that value in the cursor's current order (an index on the
/// field makes the search a look-up). Each value is converted to its field's stored form as
/// an assignment would store it (texts cut to their CP932 width); no events run and no range
/// is checked, as with BulkAppend; every cursor on the file sees the changes at its next move.
/// Without `commit` every update is rolled back.
class BulkUpdate {
public:
    /// Updates rows of the open `table` found by `keyField`, setting the fields `fields`
    /// (indexes in the table's field order).
    BulkUpdate(Table& table, const QString& keyField, std::vector<int> fields);
    /// The same, `find` also reporting the value of `reportField` of the row it found.
    BulkUpdate(Table& table, const QString& keyField, std::vector<int> fields,
        const QString& reportField);
    ~BulkUpdate();
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

    /// The row found for a key: its identity and the value of the reported field.
    struct Found {
        qint64 rowid = 0;
        Value reported;
    };

    /// The first row whose key field equals `key`, or nothing.
    std::optional<Found> find(const Value& key);
    /// Sets the fields of `row` to `values` (one per field given at construction).
    void update(const Found& row, std::span<const Value> values);
    /// Both: false, nothing changed, when no row has the key.
    bool update(const Value& key, std::span<const Value> values);
    /// Number of rows updated so far.
    int count() const { return count_; }
    void commit();

private:
    Table& table_;
    std::shared_ptr<TableStore> store_;
    Transaction transaction_;
    int keyIndex_;
    QString findColumns_; ///< of the statement that finds a key's row
    QString findCondition_;
    std::vector<int> fields_;
    std::vector<Value> row_;
    std::vector<bool> changed_;
    int count_ = 0;
};

} // namespace rova::db
