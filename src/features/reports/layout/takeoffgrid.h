#pragma once

#include "features/reports/layout/columngrid.h"
#include "features/reports/layout/printablesize.h"

namespace rova::reports {

/// `TRVHiroiGrid`: the take-off grid of a layout ("HPr" names): pairs of columns, all even
/// columns one width and all odd columns another. A new grid has 2 pairs of 20 mm columns,
/// 5 rows and dotted rules inside each pair.
class TakeOffGrid : public ColumnGrid {
public:
    explicit TakeOffGrid(const QString& name = QString());

    const PrintableSize<double>& size() const { return size_; }
    void setSize(const PrintableSize<double>& size) { size_ = size; }

    /// As DetailGrid::setColumnCount, except that new columns take the width of the column of
    /// their parity; the pair count follows.
    void setColumnCount(int count);
    /// `HColCount`: the number of column pairs.
    int pairCount() const { return columnCount() / 2; }
    /// A different pair count sets twice as many columns.
    void setPairCount(int pairs);
    /// Sets the width of column index mod 2; every column then takes the width of its parity.
    void setColumnWidth(int index, double width);

private:
    PrintableSize<double> size_;
};

} // namespace rova::reports
