/*
 * Builds the take-off grid's columns on ColumnGrid so that every column always has the width of
 * the first column of its parity, whether the column count or a width changes.
 */
#include "features/reports/layout/takeoffgrid.h"

namespace rova::reports {

TakeOffGrid::TakeOffGrid(const QString& name)
    : ColumnGrid(name, 4, 5)
{
    size_.width = 800;
    GridPens& pens = mutablePens();
    pens.columns.style = print::PenStyle::Dot;
}

void TakeOffGrid::setColumnCount(int count)
{
    // A count of zero or less becomes a single column.
    if (count <= 0)
        count = 1;
    if (count == columnCount())
        return;
    // Each new column i copies the width of column i mod 2. With a count of 1 no resize runs and
    // only the stored count changes.
    if (count > 1)
        resizeColumns(count, [this](int i) { return columnWidth(i % 2); });
    storeColumnCount(count);
}

void TakeOffGrid::setPairCount(int pairs)
{
    if (pairs != pairCount())
        setColumnCount(2 * pairs);
}

void TakeOffGrid::setColumnWidth(int index, double width)
{
    std::vector<GridColumn>& all = columns();
    // A negative index sets the even width. For example, index 5 sets column 1, then columns 3, 5
    // and so on copy it. A grid with only one column has no parity 1, so an odd index changes
    // nothing there.
    const std::size_t parity = std::size_t(index < 0 ? 0 : index % 2);
    if (parity >= all.size())
        return;
    all[parity].width = width;
    for (std::size_t i = 2; i < all.size(); ++i)
        all[i].width = all[i % 2].width;
}

} // namespace rova::reports
