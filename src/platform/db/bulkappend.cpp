#include "platform/db/bulkappend.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

namespace rova::db {

BulkAppend::BulkAppend(Table& table)
    : table_(table)
{
    if (!table.active())
        throw DatabaseError(QStringLiteral("テーブル '%1' は開いていません").arg(table.tableName()));
    table.checkBrowseMode();
    store_ = table.store_;
    const size_t n = size_t(table.fieldCount());
    fixed_.resize(n);
    isFixed_.assign(n, false);
    row_.resize(n);
}

BulkAppend::~BulkAppend() = default;

void BulkAppend::setFixed(int index, const Value& value)
{
    fixed_[size_t(index)] = converted(index, value);
    isFixed_[size_t(index)] = true;
}

Value BulkAppend::converted(int index, const Value& value) const
{
    if (isNull(value))
        return {};
    return table_.field(index).toCheckedStored(value);
}

void BulkAppend::append(std::span<const Value> values)
{
    for (size_t i = 0; i < row_.size(); ++i) {
        if (isFixed_[i])
            row_[i] = fixed_[i];
        else
            row_[i] = i < values.size() ? converted(int(i), values[i]) : Value{};
        const Field& field = table_.field(int(i));
        if (field.required() && isNull(row_[i]))
            throw RequiredFieldError(field.displayName());
    }
    store_->insertRow(row_);
    ++count_;
}

void BulkAppend::commit()
{
    transaction_.commit();
}

} // namespace rova::db
