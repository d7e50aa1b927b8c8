/*
 * Sets up a detail grid with 5 columns, 5 rows and a width of 1000, and changes its column count
 * and widths within the array.
 */
#include "features/reports/layout/detailgrid.h"

namespace rova::reports {

DetailGrid::DetailGrid(const QString& name)
    : ColumnGrid(name, 5, 5)
{
    size_.width = 1000;
}

void DetailGrid::setColumnCount(int count)
{
    if (count <= 0)
        count = 1;
    if (count == columnCount())
        return;
    // Because count 1 skips the resize, going from 5 to 1 and then to 3 shrinks the array from 5
    // to 3 columns, and columns 0 to 2 keep their earlier settings.
    if (count > 1)
        resizeColumns(count, [](int) { return 20.0; });
    storeColumnCount(count);
}

void DetailGrid::setColumnWidth(int index, double width)
{
    if (index >= 0 && std::size_t(index) < columns().size())
        columns()[index].width = width;
}

} // namespace rova::reports
