#pragma once

#include <QString>

namespace rova::model {

/// What kind of figure a column or a box shows, for the room it needs.
enum class FigureKind {
    None, ///< not a figure of money or quantity (a text, a code, a rate or a factor)
    Amount, ///< a total or an amount, whole yen
    Price, ///< a unit price or a unit cost
    Quantity, ///< a quantity
    LabourHours, ///< labour hours (a quantity times a labour factor)
};

/// The widest text of a figure of `integerDigits` digits grouped by three with ",", a point
/// and `decimals` decimals (none for 0) and a minus sign: widestFigure(10, 1) is
/// "-9,999,999,999.9". Every digit is a 9 (the digits of a face are equally wide).
QString widestFigure(int integerDigits, int decimals = 0);

/// The widest text a figure of `kind` takes in an estimate of up to ¥10 billion: totals and
/// amounts up to 10,000,000,000 and down to -9,999,999,999 ("99,999,999,999": eleven digits
/// hold the lowest figure's minus sign and ten digits), unit prices the same with a decimal
/// ("99,999,999,999.9"), quantities as a line's quantity field holds them with three
/// decimals (seven whole digits: "9,999,999.999"), labour hours of six digits and four decimals. Every window and default layout shows these whole; a larger figure may show "###"
/// where it does not fit, never cut digits. Empty for FigureKind::None.
QString largestFigure(FigureKind kind);

/// The widest text of a figure of money anywhere in its range (±922,337,203,685,477): fifteen
/// digits and a minus sign, with `decimals` decimals: for the boxes that show a sum as it comes,
/// however large the estimate (合計×％'s sum and result).
QString largestMoneyFigure(int decimals = 0);

/// The least width of a grid column of `kind` in the layouts' pixels (the pixels of the font the
/// layouts were drawn with, whose digits are 6 wide; ui::ColumnWidthScale shows them in the
/// grid's font): a digit's width for every character of its largest figure and the margins of
/// a cell. 0 for FigureKind::None.
int leastFigureColumnWidth(FigureKind kind);

/// The width of a grid column in the layouts' pixels (the pixels of the font the layouts were
/// drawn with, whose digits are 6 wide; ui::ColumnWidthScale shows them in the grid's font)
/// that shows a figure of `kind` whole: a digit's width for every character of its largest
/// figure and the margins of a cell, at least `drawnWidth` (the width the column was drawn
/// with). `drawnWidth` for FigureKind::None.
int figureColumnWidth(int drawnWidth, FigureKind kind);

} // namespace rova::model
