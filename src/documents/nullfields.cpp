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

} // namespace

void setNullFieldsToZero(db::DataSet& row, std::initializer_list<const char*> zeroTexts)
{
    for (int i = 0; i < row.fieldCount(); ++i) {
        db::Field& field = row.field(i);
        if (field.isNull() && isNumber(field.dataType()))
            field.setAsInteger(0);
    }
    for (const char* name : zeroTexts) {
        db::Field& field = row.field(QLatin1String(name));
        if (field.isNull())
            field.setAsString(QStringLiteral("0"));
    }
}

} // namespace rova::documents
