#include "columnwidthscale.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace rova::ui {

namespace {

/// The width of a digit in the font the layouts were made with.
constexpr double kLayoutDigitWidth = 6.0;

} // namespace

ColumnWidthScale::ColumnWidthScale(const QFont& font)
    : factor_(QFontMetricsF(font).horizontalAdvance(u'0') / kLayoutDigitWidth)
{
    if (!(factor_ > 0))
        factor_ = 1;
}

ColumnWidthScale ColumnWidthScale::ofColumn(const QFont& font, Qt::Alignment alignment)
{
    return alignment & Qt::AlignRight ? ColumnWidthScale(font) : ColumnWidthScale();
}

int ColumnWidthScale::shown(int layoutWidth) const
{
    return int(std::lround(layoutWidth * factor_));
}

int ColumnWidthScale::layout(int shownWidth) const
{
    return int(std::lround(shownWidth / factor_));
}

} // namespace rova::ui
