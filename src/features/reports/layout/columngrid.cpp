/*
 * Gives the shared grid base bounds-checked access to its column array: reads outside the array
 * give width 0 or a default column, and writes there are dropped. The stored column count is kept
 * apart from the array's size.
 */
#include "features/reports/layout/columngrid.h"

#include <algorithm>

namespace rova::reports {

// Unlike setRowCount, the constructor stores the row count without clamping it.
ColumnGrid::ColumnGrid(const QString& name, int columns, int rows)
    : name_(name)
    , rowCount_(rows)
    , columnCount_(columns)
    , columns_(std::size_t(columns))
{
}

void ColumnGrid::setRowCount(int count)
{
    rowCount_ = std::max(1, count);
}

double ColumnGrid::columnWidth(int index) const
{
    return index >= 0 && std::size_t(index) < columns_.size() ? columns_[index].width : 0.0;
}

GridColumn ColumnGrid::column(int index) const
{
    return index >= 0 && std::size_t(index) < columns_.size() ? columns_[index] : GridColumn{};
}

void ColumnGrid::setColumn(int index, const GridColumn& column)
{
    if (index >= 0 && std::size_t(index) < columns_.size())
        columns_[index] = column;
}

double ColumnGrid::widthOfColumns(int count) const
{
    double sum = 0;
    // Columns past the array add 0. For example, count 7 on a 5-column array sums only the five
    // widths, and a count of 0 or less gives 0.
    for (int i = 0; i < count; ++i)
        sum += columnWidth(i);
    return sum;
}

} // namespace rova::reports
