#pragma once

#include "platform/sheet/worksheet.h"

#include <QSizeF>
#include <QStringView>

namespace rova::sheet {

// How the spreadsheet program of this platform (LibreOffice Calc) lays a written sheet on
// paper, in points at a print scale of 100 %. It reads a column width in characters at the
// digit width of the font it finds for the workbook's font: no font here carries that
// Japanese name, so the digits are the Latin fallback's, 7 points at 11 points (0.636 em). A
// column therefore prints as many points wide as the file gives it pixels (whole pixels of 7 a
// character plus 5 of padding, as libxlsxwriter writes the width; 96 to the inch), wider than
// the layouts were drawn; rows keep their heights. A stamp box is anchored by libxlsxwriter to
// the columns its pixel offsets fall in, and the program prints every column a box reaches.

/// The paper of a spreadsheet paper code, portrait, in points (A4 for a code not listed).
QSizeF paperPoints(int paperSize);

/// The paper inside the margins, turned for landscape.
QSizeF printableArea(const PageSetup& page);

/// A column's printed width; a column without a width of its own has the file's default.
double printedColumnWidth(const Worksheet& sheet, int column);

/// A row's printed height: its own or the sheet's default (13.5).
double printedRowHeight(const Worksheet& sheet, int row);

/// The widest page and the tallest page a manual break closes, at 100 %: every page is as
/// wide as the used columns (cells with a value or an edge) and the columns the stamp boxes
/// reach, and a page a break closes is as tall as its rows down to the last used one. The
/// rows after the last break (every row of a sheet without breaks) are cut into pages by the
/// program itself, wherever a page is full: they count for the width alone (height 0 when no
/// break closes a page).
QSizeF largestPage(const Worksheet& sheet);

/// Moves the stamp boxes left together, as far as the one reaching farthest past the last used
/// column needs to end inside it, so that they print on the page without columns of their own
/// (the layouts place some of them past the frame, where the program prints whole columns).
void keepBoxesInsideUsedColumns(Worksheet& sheet);

/// The print scale in percent (at most 100) at which every page a manual break closes prints
/// on one sheet of its paper, and the used columns across its width, with a little room for
/// the program's rounding.
int fittedPrintScale(const Worksheet& sheet);

/// The printed width a cell needs to show `digits` digit-wide characters (a comma counts
/// half) at `fontSize` points without "###", its inner margins included.
double printedWidthShowing(double digits, double fontSize);

/// The digit widths a cell takes for `figure`: a digit, sign or currency sign one, a comma or a
/// point half ("123,456,789" is 10), as printedWidthShowing counts them.
double digitWidthsOf(QStringView figure);

/// The column width in characters that prints at least `points` wide.
double columnWidthPrinting(double points);

/// The printed width of a cell: its column's, or its merge's columns together.
double printedCellWidth(const Worksheet& sheet, CellRef cell);

} // namespace rova::sheet
