/*
 * Walks every field of the table's current row and sets each null Int16, Int32, Float or Currency
 * field to 0; other types and non-null values are left as they are.
 */
#include "workspace/zeronullnumbers.h"

#include "platform/db/table.h"

namespace rova::workspace {

void SetNullNumbersToZero(db::Table& table)
{
    for (int i = 0; i < table.fieldCount(); ++i) {
        db::Field& field = table.field(i);
        switch (field.dataType()) {
        case db::FieldType::Int16:
        case db::FieldType::Int32:
        case db::FieldType::Float:
        case db::FieldType::Currency:
            if (field.isNull())
                field.setAsInteger(0);
            break;
        default:
            break;
        }
    }
}

} // namespace rova::workspace
