#include "documents/nullfields.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace rova::documents {

namespace {

bool isNumber(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Int16:
    case db::FieldType::Int32:
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return true;
    default:
        return false;
    }
}

/// 0 is a value the field takes: its range, where it has one, holds 0 (the header's tax rate,
/// 1 to 100, stays null rather than take a value it refuses).
bool takesZero(const db::Field& field)
{
    const db::FieldDef& def = field.def();
    return def.minValue.value_or(0) <= 0 && def.maxValue.value_or(0) >= 0;
}

} // namespace

void setNullFieldsToZero(db::DataSet& row, std::initializer_list<const char*> zeroTexts)
{
    for (int i = 0; i < row.fieldCount(); ++i) {
        db::Field& field = row.field(i);
        if (field.isNull() && isNumber(field.dataType()) && takesZero(field))
            field.setAsInteger(0);
    }
    for (const char* name : zeroTexts) {
        db::Field& field = row.field(QLatin1String(name));
        if (field.isNull())
            field.setAsString(QStringLiteral("0"));
    }
}

} // namespace rova::documents
