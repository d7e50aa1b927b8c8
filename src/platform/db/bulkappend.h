#pragma once

#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <memory>
#include <span>
#include <vector>

namespace rova::db {

class Table;
class TableStore;

/// Appends many rows to one table file through one prepared INSERT inside one transaction:
/// the bulk path of reading a file into the work tables. Each value goes through the
/// conversions of the cursor's field as an assignment would (numbers and texts converted,
/// texts cut to the CP932 width, range checks), required fields are checked and a duplicate
/// key raises KeyViolation, as `Table::post` does. Unlike a post it fires no events at all
/// (no BeforeInsert/OnNewRecord/BeforePost/AfterPost, no OnValidate/OnChange, no data-source
/// notices) and the cursor does not move; every cursor on the file, this one included, sees
/// the rows at its next move (the file's change counter counts each row). The transaction joins an active one; without `commit` every row appended is rolled
/// back (an inner transaction rolls back the outer one too).
class BulkAppend {
public:
    /// Appends to the open table `table`, whose fields give the conversions.
    explicit BulkAppend(Table& table);
    ~BulkAppend();
    BulkAppend(const BulkAppend&) = delete;
    BulkAppend& operator=(const BulkAppend&) = delete;

    /// A value every following row takes in field `index`, whatever the row holds there
    /// (e.g. the estimate key).
    void setFixed(int index, const Value& value);
    /// Appends a row of values in field order (fewer values leave the last fields null). A
    /// failed row (conversion, range, required field, key violation) throws and leaves the
    /// rows appended before it to the commit or rollback.
    void append(std::span<const Value> values);
    /// Number of rows appended so far.
    int count() const { return count_; }
    /// Commits the rows (with the outer transaction, when there is one).
    void commit();

private:
    Value converted(int index, const Value& value) const;

    Table& table_;
    std::shared_ptr<TableStore> store_;
    Transaction transaction_;
    std::vector<Value> fixed_;
    std::vector<bool> isFixed_;
    std::vector<Value> row_;
    int count_ = 0;
};

} // namespace rova::db
