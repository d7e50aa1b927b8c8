#pragma once

#include "platform/db/tabledef.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QStringEncoder>

#include <memory>
#include <span>
#include <vector>

namespace rova::db {

class Field;
class Statement;
class Table;
class TableStore;

/// Appends many rows to one table file through one prepared INSERT inside one transaction:
/// the bulk path of reading a file into the work tables. Each value goes through the
/// conversions of the cursor's field as an assignment would (numbers and texts converted,
/// texts cut to the CP932 width, range checks), required fields are checked and a duplicate
/// key raises KeyViolation, as `Table::post` does. Unlike a post it fires no events at all
/// (no BeforeInsert/OnNewRecord/BeforePost/AfterPost, no OnValidate/OnChange, no data-source
/// notices) and the cursor does not move; every cursor on the file, this one included, sees
/// the rows at its next move (the file's change counter counts each row). The transaction
/// joins an active one; without `commit` every row appended is rolled back (an inner
/// transaction rolls back the outer one too). The field settings (required, range) are taken
/// when the append starts.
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
    /// What a field needs of each value, worked out once per append.
    struct Column {
        const Field* field = nullptr;
        FieldType type = FieldType::Int32;
        int width = 0;
        bool required = false;
        bool typeRangeOnly = true; ///< no minimum or maximum set on the field
        bool fixed = false;
        bool fixedNull = false;
        bool boundNull = true; ///< the statement holds null for this column (unbound: null)
        QByteArray utf8; ///< the bytes of the text bound last, kept until the next bind
    };

    bool bindValue(int index, const Value& value);
    bool bindAsIs(int index, const Value& value);
    void bindStored(int index, const Value& stored);
    void bindText(int index, const QString& text);
    /// Throws RequiredFieldError when the column requires a value.
    void refuseNull(const Column& column) const;

    Table& table_;
    std::shared_ptr<TableStore> store_;
    Transaction transaction_;
    std::unique_ptr<Statement> insert_;
    std::vector<Column> columns_;
    QStringEncoder utf8Encoder_;
    int count_ = 0;
};

} // namespace rova::db
