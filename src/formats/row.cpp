/*
 * Resolves a field name to its position through the table definition, and throws
 * std::invalid_argument naming the table and field when it is absent.
 */
#include "formats/row.h"

#include <stdexcept>

namespace rova::formats {

int Row::column(const QString& field) const
{
    const int index = def_->fieldIndex(field);
    if (index < 0)
        throw std::invalid_argument(
            "table " + def_->fileName.toStdString() + " has no field " + field.toStdString());
    return index;
}

} // namespace rova::formats
