/*
 * Replaces null numeric fields of a row with zero, choosing an integer 0 or a floating 0.0 by the
 * field's declared type.
 */
#include "formats/nullnumbers.h"

namespace rova::formats {

void setNullNumbersToZero(Row& row)
{
    for (int column = 0; column < row.size(); ++column) {
        if (!isNull(row.at(column)))
            continue;
        switch (row.def().fields[column].type) {
        case db::FieldType::Int16:
        case db::FieldType::Int32:
        case db::FieldType::Currency:
            row.at(column) = qint64(0);
            break;
        case db::FieldType::Float:
            row.at(column) = 0.0;
            break;
        // Text and every other type keep their null.
        default:
            break;
        }
    }
}

} // namespace rova::formats
