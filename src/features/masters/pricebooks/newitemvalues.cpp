/*
 * Builds one row of default values per items table, in field order, and copies it into the working
 * row on each reset, so an import sets only the fields it knows and every other field keeps its
 * default when the row is appended.
 */
#include "features/masters/pricebooks/newitemvalues.h"

#include "model/schema/fieldnames.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::masters {

namespace {

bool isNumeric(db::FieldType type)
{
    return type == db::FieldType::Int16 || type == db::FieldType::Int32
        || type == db::FieldType::Float || type == db::FieldType::Currency;
}

} // namespace

NewItemValues::NewItemValues(const db::Table& items)
    : items_(items)
{
    for (int i = 0; i < items.fieldCount(); ++i) {
        const db::Field& field = items.field(i);
        // Numeric fields start at 0, except fColor, which starts empty like every non-numeric
        // field.
        const bool zero = isNumeric(field.dataType()) && field.fieldName() != QLatin1String(fld::fColor);
        defaults_.push_back(zero ? db::Value(qint64(0)) : db::Value());
    }
    reset();
}

void NewItemValues::reset()
{
    values_ = defaults_;
}

void NewItemValues::set(const char* field, db::Value value)
{
    // The field is looked up by name, and its index addresses values_, which holds one entry per
    // table field.
    values_[size_t(items_.field(field).index())] = std::move(value);
}

} // namespace rova::masters
