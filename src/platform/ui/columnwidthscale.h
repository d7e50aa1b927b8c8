#pragma once

#include <Qt>

class QFont;

namespace rova::ui {

/// The column widths of the system's grid layouts count pixels of the font they were made
/// with, whose digits are 6 pixels wide (ＭＳ Ｐゴシック at 12 pixels). A grid shows the width of
/// a column of figures as the same number of digits of its own font, so that the numbers a
/// layout was made for fit whatever face and size the grid has, and takes a width the user
/// drags back into the layout's pixels. Layout files and estimate files keep the layout's
/// pixels.
class ColumnWidthScale {
public:
    /// The scale of a column of figures in `font`.
    explicit ColumnWidthScale(const QFont& font);
    /// No scale: the widths of text columns (a full-width character is as wide in every
    /// Japanese face).
    ColumnWidthScale() = default;
    /// The scale of a column aligned by `alignment` in `font`: a column of figures (aligned
    /// right) is scaled, a column of text keeps the layout's pixels.
    static ColumnWidthScale ofColumn(const QFont& font, Qt::Alignment alignment);

    /// The pixels on screen of a column `layoutWidth` wide.
    int shown(int layoutWidth) const;
    /// The layout width of a column `shownWidth` pixels wide on screen.
    int layout(int shownWidth) const;

private:
    double factor_ = 1;
};

} // namespace rova::ui
