/*
 * Helpers shared by the two exports' detail tables: building label-and-code lists, finding an item
 * by its code text, and reading a grid cell as a plain number.
 */
#include "features/export/totals/totalsexportdata.h"

namespace rova::exports {

QList<ExportItem> sourceItemsOf(const TotalsDetailItem* items, int count)
{
    QList<ExportItem> list;
    for (int i = 0; i < count; ++i)
        list.append({QString::fromUtf8(items[i].label), QString::number(items[i].code)});
    return list;
}

const TotalsDetailItem* totalsItemOf(const TotalsDetailItem* items, int count, const QString& code)
{
    bool isNumber = false;
    const int number = code.trimmed().toInt(&isNumber);
    // A non-numeric code ends the loop at once.
    for (int i = 0; isNumber && i < count; ++i)
        if (items[i].code == number)
            return &items[i];
    return nullptr;
}

QString plainNumberOf(const model::TotalsGrid& grid, int row, int column)
{
    return grid.number(row, column).toText();
}

} // namespace rova::exports
