#pragma once

#include "features/reports/layout/gridcolumn.h"
#include "features/reports/layout/gridpens.h"

#include <QString>

#include <vector>

namespace rova::reports {

/// What the detail grid and the take-off grid share: a name, the brush and pens, a row count and
/// an array of columns. The column count lives with the array; how the array grows is each
/// grid's own rule.
class ColumnGrid {
public:
    const QString& name() const { return name_; }
    const GridPens& pens() const { return pens_; }
    void setPens(const GridPens& pens) { pens_ = pens; }

    int rowCount() const { return rowCount_; }
    /// Values below 1 become 1.
    void setRowCount(int count);
    int columnCount() const { return columnCount_; }

    /// The width of column `index` in millimetres; 0 beyond the columns the grid holds.
    double columnWidth(int index) const;
    /// Column `index`; columns the grid does not hold read as a default column.
    GridColumn column(int index) const;
    /// Replaces column `index`; ignored beyond the columns the grid holds.
    void setColumn(int index, const GridColumn& column);
    /// The sum of the widths of columns 0 to count - 1, in millimetres.
    double widthOfColumns(int count) const;

protected:
    ColumnGrid(const QString& name, int columns, int rows);
    ~ColumnGrid() = default;

    /// Resizes the array to `count` columns; a new column `i` takes `width(i)` millimetres and
    /// the grid's defaults otherwise.
    template <typename Width> void resizeColumns(int count, Width width)
    {
        const int old = int(columns_.size());
        columns_.resize(std::size_t(count));
        for (int i = old; i < count; ++i) {
            columns_[i] = GridColumn{};
            columns_[i].width = width(i);
        }
    }
    void storeColumnCount(int count) { columnCount_ = count; }
    std::vector<GridColumn>& columns() { return columns_; }
    GridPens& mutablePens() { return pens_; }

private:
    QString name_;
    GridPens pens_;
    int rowCount_;
    int columnCount_;
    std::vector<GridColumn> columns_;
};

} // namespace rova::reports
