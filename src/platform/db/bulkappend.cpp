/*
 * Appends rows through one prepared insert. The constructor checks that the table is open and in
 * browse mode, takes its shared store and records, per field, the type, width, required flag and
 * whether only the type's own range applies. append binds each column, either from setFixed or
 * from the row, then runs the insert. bindValue first tries to bind a value unchanged and
 * otherwise falls back on the field's checked conversion. It tracks which columns already hold
 * null, so a repeated null is not bound again. Text is encoded into a buffer kept per column for
 * as long as it stays bound.
 */
#include "platform/db/bulkappend.h"

#include "platform/db/databaseerror.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/db/tablestore.h"

#include <cmath>
#include <limits>

namespace rova::db {

namespace {

// The value taken for each column past the end of a shorter row: a default Value, the same one
// bindValue uses as the null result of a conversion.
const Value kNull;

bool fitsInteger(FieldType type, qint64 value)
{
    // Int16 is checked against the 16-bit range, every other type against the 32-bit range: 40000
    // fits an Int32 column but not an Int16 one, which sends it through the conversion.
    if (type == FieldType::Int16)
        return value >= std::numeric_limits<qint16>::min()
            && value <= std::numeric_limits<qint16>::max();
    return value >= std::numeric_limits<qint32>::min()
        && value <= std::numeric_limits<qint32>::max();
}

} // namespace

BulkAppend::BulkAppend(Table& table)
    : table_(table)
    , utf8Encoder_(QStringConverter::Utf8, QStringConverter::Flag::Stateless)
{
    if (!table.active())
        throw DatabaseError(
            QStringLiteral("テーブル '%1' は開いていません").arg(table.tableName()));
    table.checkBrowseMode();
    store_ = table.sharedStore();
    insert_ = store_->newInsertStatement();
    columns_.resize(size_t(table.fieldCount()));
    for (int i = 0; i < table.fieldCount(); ++i) {
        const Field& field = table.field(i);
        Column& column = columns_[size_t(i)];
        column.field = &field;
        column.type = field.dataType();
        column.width = field.size();
        column.required = field.required();
        // With no minimum or maximum set, a value that fits the type needs no range check and can
        // be bound unchanged.
        column.typeRangeOnly = !field.def().minValue && !field.def().maxValue;
    }
}

BulkAppend::~BulkAppend() = default;

void BulkAppend::setFixed(int index, const Value& value)
{
    Column& column = columns_[size_t(index)];
    column.fixed = true;
    // The value is bound here once; append never rebinds a fixed column and relies on the
    // statement keeping the binding between runs. A null fixed value is still refused at each
    // append when the field is required.
    column.fixedNull = !bindValue(index, value);
}

void BulkAppend::append(std::span<const Value> values)
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        const bool bound = column.fixed ? !column.fixedNull
                                        : bindValue(int(i), i < values.size() ? values[i] : kNull);
        if (!bound)
            refuseNull(column);
    }
    store_->runInsert(*insert_);
    // The count grows only after the insert has run; a throwing row is not counted.
    ++count_;
}

void BulkAppend::commit()
{
    transaction_.commit();
}

// Most values already have their field's stored form: they are bound as they are; the others
// go through the field's conversion and range check. False when null was bound (the caller
// decides whether the field may be null).
bool BulkAppend::bindValue(int index, const Value& value)
{
    Column& column = columns_[size_t(index)];
    if (!isNull(value) && bindAsIs(index, value)) {
        column.boundNull = false;
        return true;
    }
    // A non-null value whose checked conversion stores null is treated as null as well.
    const Value stored = isNull(value) ? Value{} : column.field->toCheckedStored(value);
    if (isNull(stored)) {
        // A binding stays from row to row: null needs binding only after another value.
        if (!column.boundNull)
            insert_->bindNull(index);
        column.boundNull = true;
        return false;
    }
    bindStored(index, stored);
    column.boundNull = false;
    return true;
}

// Binds a value the field's conversion would store unchanged and its range check would pass;
// false (nothing bound) for any other.
bool BulkAppend::bindAsIs(int index, const Value& value)
{
    const Column& column = columns_[size_t(index)];
    if (const auto* number = std::get_if<qint64>(&value)) {
        if (column.type == FieldType::Logical) {
            // Any nonzero integer stores 1 in a logical column.
            insert_->bindInt(index, *number != 0 ? 1 : 0);
            return true;
        }
        const bool integer = column.type == FieldType::Int16 || column.type == FieldType::Int32;
        // Integers and currency values are bound as they come only when the field has no range of
        // its own and, for integers, the value fits the type; 70000 for an Int16 field goes
        // through the conversion instead.
        if (!column.typeRangeOnly || !(integer || column.type == FieldType::Currency)
            || (integer && !fitsInteger(column.type, *number)))
            return false;
        insert_->bindInt(index, *number);
        return true;
    }
    if (const auto* number = std::get_if<double>(&value)) {
        // A double is bound unchanged for a date-time field, or for a float field without its own
        // range when the value is finite; NaN and infinities take the conversion path.
        if (column.type != FieldType::DateTime
            && !(column.type == FieldType::Float && column.typeRangeOnly && std::isfinite(*number)))
            return false;
        insert_->bindDouble(index, *number);
        return true;
    }
    if (const auto* text = std::get_if<QString>(&value)) {
        // Memo text is always bound unchanged. Text is bound unchanged when the field has no
        // width, or when twice its length fits the width, so nothing could be cut: a width of 10
        // takes up to 5 characters this way.
        if (column.type != FieldType::Memo
            && !(column.type == FieldType::Text
                && (column.width <= 0 || text->size() * 2 <= column.width)))
            return false;
        bindText(index, *text);
        return true;
    }
    if (std::holds_alternative<QByteArray>(value) && column.type == FieldType::Blob) {
        insert_->bind(index, value);
        return true;
    }
    return false;
}

void BulkAppend::bindStored(int index, const Value& stored)
{
    if (const auto* text = std::get_if<QString>(&stored))
        bindText(index, *text);
    else
        insert_->bind(index, stored);
}

// Converts into the column's own buffer, bound without a copy: it stays until the column's
// next value.
void BulkAppend::bindText(int index, const QString& text)
{
    QByteArray& utf8 = columns_[size_t(index)].utf8;
    // requiredSpace is an upper bound; the length actually bound is taken from the end pointer
    // that appendToBuffer returns.
    utf8.resize(utf8Encoder_.requiredSpace(text.size()));
    const char* end = utf8Encoder_.appendToBuffer(utf8.data(), text);
    insert_->bindUtf8(index, utf8.constData(), int(end - utf8.constData()));
}

void BulkAppend::refuseNull(const Column& column) const
{
    // A null in a field that is not required is accepted as it is.
    if (column.required)
        throw RequiredFieldError(column.field->displayName());
}

} // namespace rova::db
