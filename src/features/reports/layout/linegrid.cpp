/*
 * Holds a ruled grid's size and its inner column lines in two parallel vectors, which are spread
 * again evenly whenever the column count changes. Reads past the stored lines return defaults, and
 * writes past them are ignored.
 */
#include "features/reports/layout/linegrid.h"

#include "platform/print/deviceunits.h"

#include <algorithm>
#include <cmath>

namespace rova::reports {

namespace {

/// Screen pixels as tenths of a millimetre.
double pixelsToTenths(int pixels)
{
    // Pixels divided by the screen dpi give inches, and an inch is 254 tenths of a millimetre.
    return pixels * 254.0 / print::kScreenDpi;
}

bool isInner(int index, std::size_t lines)
{
    // Rejects both negative indexes and indexes past the last inner line.
    return index >= 0 && std::size_t(index) < lines;
}

} // namespace

LineGrid::LineGrid(const QString& name)
    : name_(name)
    , columnPixels_{64, 128, 192, 256}
    , columnTenths_{64, 128, 192, 256}
{
    size_.width = pixelsToTenths(321);
    size_.height = pixelsToTenths(65);
}

void LineGrid::setColumnCount(int count)
{
    count = std::clamp(count, 1, kMaxColumns);
    // An unchanged count returns early, so column lines placed by hand are not spread again.
    if (count == columnCount_)
        return;
    columnCount_ = count;
    spreadColumns();
}

void LineGrid::spreadColumns()
{
    const int width = print::MmToPixels(print::kScreenDpi, size_.width / 10.0);
    // The step spreads width - 1 pixels over the columns: 321 pixels and 5 columns give round(320
    // / 5) = 64, so lines at 64, 128, 192 and 256. Both vectors receive the same multiples of the
    // step.
    const int step = int(std::nearbyint(double(width - 1) / columnCount_));
    columnPixels_.assign(std::size_t(columnCount_ - 1), 0);
    columnTenths_.assign(std::size_t(columnCount_ - 1), 0);
    for (int i = 0; i < columnCount_ - 1; ++i) {
        columnPixels_[i] = step * (i + 1);
        columnTenths_[i] = step * (i + 1);
    }
}

void LineGrid::setRowCount(int count)
{
    // Zero or negative counts become a single row.
    rowCount_ = std::max(1, count);
}

int LineGrid::columnPixels(int index) const
{
    return isInner(index, columnPixels_.size()) ? columnPixels_[index] : 0;
}

void LineGrid::setColumnPixels(int index, int pixels)
{
    if (isInner(index, columnPixels_.size()))
        columnPixels_[index] = pixels;
}

double LineGrid::columnTenths(int index) const
{
    return isInner(index, columnTenths_.size()) ? columnTenths_[index] : 64.0;
}

void LineGrid::setColumnTenths(int index, double tenths)
{
    if (isInner(index, columnTenths_.size()))
        columnTenths_[index] = tenths;
}

} // namespace rova::reports
