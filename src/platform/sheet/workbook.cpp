/*
 * Holds the sheets in order, starting with one, and names each new sheet after its position.
 */
#include "platform/sheet/workbook.h"

namespace rova::sheet {

Workbook::Workbook()
{
    addSheet();
}

Worksheet& Workbook::addSheet()
{
    sheets_.emplace_back(QStringLiteral("Sheet%1").arg(sheets_.size() + 1));
    return sheets_.back();
}

} // namespace rova::sheet
