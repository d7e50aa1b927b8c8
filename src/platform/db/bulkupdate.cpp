/*
 * Updates rows that a key value finds. The constructor checks that the table is open and in browse
 * mode. It builds a query for the first row holding the key in the table's current order, and it
 * marks the fields that each update writes. find returns that row's rowid and an optional report
 * column. update converts the given values to the stored form of the marked fields and writes them
 * by rowid through the store. commit ends the transaction.
 */
#include "platform/db/bulkupdate.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/schemasql.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

namespace rova::db {

namespace {

/// The current order of `table` as SQL, rowid last.
QString orderOf(const Table& table)
{
    QStringList terms;
    // Each field of the current index becomes a term, all marked DESC for a descending index: an
    // index on A and B descending gives the key terms of A and B with DESC, then rowid. With no
    // index the order is rowid alone.
    if (const IndexDef* index = table.currentIndex())
        for (const QString& field : index->fields)
            terms << schemasql::keyTerm(field, *index)
                + (index->descending ? QStringLiteral(" DESC") : QString());
    // rowid comes last, so rows equal in the index are taken in rowid order and the row found is
    // always the same.
    terms << QStringLiteral("rowid");
    return terms.join(QStringLiteral(", "));
}

} // namespace

BulkUpdate::BulkUpdate(Table& table, const QString& keyField, std::vector<int> fields)
    : BulkUpdate(table, keyField, std::move(fields), QString())
{
}

BulkUpdate::BulkUpdate(
    Table& table, const QString& keyField, std::vector<int> fields, const QString& reportField)
    : table_(table)
    , fields_(std::move(fields))
{
    if (!table.active())
        throw DatabaseError(
            QStringLiteral("テーブル '%1' は開いていません").arg(table.tableName()));
    table.checkBrowseMode();
    store_ = table.sharedStore();
    const Field& key = table.field(keyField);
    keyIndex_ = key.index();
    // Without a report field the query selects NULL, so find always has a second column to read.
    const QString reported = reportField.isEmpty()
        ? QStringLiteral("NULL")
        : schemasql::quoted(table.field(reportField).fieldName());
    findColumns_ = QStringLiteral("rowid, ") + reported;
    findCondition_ = QStringLiteral(" WHERE %1 = ? ORDER BY %2 LIMIT 1")
                         .arg(schemasql::quoted(key.fieldName()), orderOf(table));
    row_.resize(size_t(table.fieldCount()));
    changed_.assign(size_t(table.fieldCount()), false);
    // Only the marked columns are written by updateRow; the other entries of row_ stay default.
    for (const int field : fields_)
        changed_[size_t(field)] = true;
}

BulkUpdate::~BulkUpdate() = default;

std::optional<BulkUpdate::Found> BulkUpdate::find(const Value& key)
{
    // The table is named as the statement is prepared: the file may have joined a transaction
    // another file's connection carries since the last find.
    Statement& find = store_->prepared(
        QStringLiteral("SELECT %1 FROM %2").arg(findColumns_, store_->sqlTable()) + findCondition_);
    // The key is converted to the key field's stored form, so it compares with the stored values.
    find.bind(0, table_.field(keyIndex_).toStored(key));
    if (!find.step())
        return std::nullopt;
    Found found{find.int64(0), find.value(1)};
    // The statement is reset after its row has been read, ready for the next find.
    find.reset();
    return found;
}

void BulkUpdate::update(const Found& row, std::span<const Value> values)
{
    // Fields past the values given are set to null; values are converted by toStored, without the
    // range check of an assignment.
    for (size_t i = 0; i < fields_.size(); ++i)
        row_[size_t(fields_[i])]
            = table_.field(fields_[i]).toStored(i < values.size() ? values[i] : Value());
    store_->updateRow(row.rowid, row_, changed_);
    ++count_;
}

bool BulkUpdate::update(const Value& key, std::span<const Value> values)
{
    const std::optional<Found> found = find(key);
    // When no row holds the key, nothing is written and the count stays the same.
    if (!found)
        return false;
    update(*found, values);
    return true;
}

void BulkUpdate::commit()
{
    transaction_.commit();
}

} // namespace rova::db
