#pragma once

#include "features/reports/layout/gridpens.h"
#include "features/reports/layout/printablesize.h"

#include <QString>

#include <vector>

namespace rova::reports {

/// A clip rectangle in tenths of a millimetre on the page; 0 on a side means no clip there.
struct GridClip {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

/// `TQRLineGrid`: a ruled grid of a layout ("GPr" names): a frame with evenly spread row rules
/// and column rules at stored positions. Column positions are kept twice, in screen pixels (as
/// the designer placed them) and in tenths of a millimetre (as they print). A new grid is
/// 321 x 65 screen pixels with 5 columns and 5 rows, its column lines 64 pixels apart.
class LineGrid {
public:
    static constexpr int kMaxColumns = 20;

    explicit LineGrid(const QString& name = QString());

    const QString& name() const { return name_; }
    const PrintableSize<double>& size() const { return size_; }
    void setSize(const PrintableSize<double>& size) { size_ = size; }
    const GridPens& pens() const { return pens_; }
    void setPens(const GridPens& pens) { pens_ = pens; }
    /// The clip of a page-level grid; its bottom is the lower limit the grid stops at.
    const GridClip& clip() const { return clip_; }
    void setClip(const GridClip& clip) { clip_ = clip; }

    int columnCount() const { return columnCount_; }
    /// Clamped to 1..20; a changed count spreads the column lines evenly over the width again.
    void setColumnCount(int count);
    int rowCount() const { return rowCount_; }
    /// Values below 1 become 1.
    void setRowCount(int count);

    /// The pixel position of inner column line `index`; 0 for a line the grid does not have.
    int columnPixels(int index) const;
    void setColumnPixels(int index, int pixels);
    /// The position of inner column line `index` in tenths of a millimetre; 64 for a line the
    /// grid does not have.
    double columnTenths(int index) const;
    void setColumnTenths(int index, double tenths);

private:
    void spreadColumns();

    QString name_;
    PrintableSize<double> size_;
    GridPens pens_;
    GridClip clip_;
    int columnCount_ = 5;
    int rowCount_ = 5;
    std::vector<int> columnPixels_;
    std::vector<double> columnTenths_;
};

} // namespace rova::reports
