#include "platform/sheet/pagefit.h"

#include <algorithm>
#include <cmath>

namespace rova::sheet {

namespace {

constexpr double kPointsPerMillimetre = 72 / 25.4;
/// The pixels of a character and the padding of a column, as libxlsxwriter converts widths.
constexpr double kDigitPixels = 7;
constexpr double kColumnPadding = 5;
/// The width of a column without one of its own (8.43 characters).
constexpr double kDefaultColumnPixels = 64;
constexpr double kPixelsPerPoint = 96.0 / 72.0;
/// The program measures a digit of the fallback font at 7 points for 11 points.
constexpr double kDigitEm = 7.0 / 11.0;
/// The cell's inner margins left and right, with room for rounding to device pixels.
constexpr double kCellMargins = 4;
/// Room for the program's rounding of row heights and widths to its own units.
constexpr double kRoundingRoom = 1.005;
constexpr int kSmallestScale = 10;

/// libxlsxwriter's pixels of a column width in characters; the printed width in points.
double columnPixels(double characters)
{
    if (characters < 1)
        return std::floor(characters * (kDigitPixels + kColumnPadding) + 0.5);
    return std::floor(characters * kDigitPixels + 0.5) + kColumnPadding;
}

double columnStart(const Worksheet& sheet, int column)
{
    double start = 0;
    for (int c = 1; c < column; ++c)
        start += printedColumnWidth(sheet, c);
    return start;
}

/// The column a point `pixels` from the sheet's left edge falls in (libxlsxwriter's anchor).
int columnAtPixel(const Worksheet& sheet, double pixels)
{
    int column = 1;
    for (double end = printedColumnWidth(sheet, 1); end <= pixels;
         end += printedColumnWidth(sheet, column))
        ++column;
    return column;
}

/// Where the stamp boxes end on paper: the program prints every column a box reaches whole.
double boxesRight(const Worksheet& sheet)
{
    double right = 0;
    for (const SheetBox& box : sheet.boxes()) {
        const int last = columnAtPixel(sheet, (box.left + box.width) * kPixelsPerPoint);
        right = std::max(right, columnStart(sheet, last + 1));
    }
    return right;
}

struct UsedArea {
    int lastRow = 0;
    int lastColumn = 0;
};

/// What the program prints of a cell: a value or an edge (an alignment or format alone is not
/// seen, and such a cell widens no page).
bool isPrinted(const Cell& cell)
{
    const CellStyle& style = cell.style;
    return cell.hasValue() || style.left || style.right || style.top || style.bottom;
}

UsedArea usedArea(const Worksheet& sheet)
{
    UsedArea used;
    for (const auto& [ref, cell] : sheet.cells()) {
        if (!isPrinted(cell))
            continue;
        used.lastRow = std::max(used.lastRow, ref.row);
        used.lastColumn = std::max(used.lastColumn, ref.column);
    }
    for (const CellRange& merge : sheet.merges()) {
        used.lastRow = std::max(used.lastRow, merge.last.row);
        used.lastColumn = std::max(used.lastColumn, merge.last.column);
    }
    return used;
}

double rowsHeight(const Worksheet& sheet, int first, int last)
{
    double height = 0;
    for (int row = first; row <= last; ++row)
        height += printedRowHeight(sheet, row);
    return height;
}

} // namespace

QSizeF paperPoints(int paperSize)
{
    if (paperSize == PageSetup::kPaperB5)
        return QSizeF(182, 257) * kPointsPerMillimetre;
    return QSizeF(210, 297) * kPointsPerMillimetre;
}

QSizeF printableArea(const PageSetup& page)
{
    QSizeF paper = paperPoints(page.paperSize);
    if (page.landscape)
        paper.transpose();
    return paper
        - QSizeF(page.leftMargin + page.rightMargin, page.topMargin + page.bottomMargin);
}

double printedColumnWidth(const Worksheet& sheet, int column)
{
    const std::optional<double> width = sheet.columnWidth(column);
    return width ? columnPixels(*width) : kDefaultColumnPixels;
}

double printedRowHeight(const Worksheet& sheet, int row)
{
    return sheet.rowHeight(row).value_or(kDefaultRowHeight);
}

QSizeF largestPage(const Worksheet& sheet)
{
    const UsedArea used = usedArea(sheet);
    const double width = std::max(columnStart(sheet, used.lastColumn + 1), boxesRight(sheet));
    double height = 0;
    int first = 1;
    for (const int next : sheet.pageBreaks()) {
        height = std::max(height, rowsHeight(sheet, first, std::min(next - 1, used.lastRow)));
        first = next;
    }
    return {width, height};
}

void keepBoxesInsideUsedColumns(Worksheet& sheet)
{
    // The file anchors a box by whole pixels: one more keeps its right edge off the next column.
    const double usedRight = columnStart(sheet, usedArea(sheet).lastColumn + 1) - 1;
    double beyond = 0;
    for (const SheetBox& box : sheet.boxes())
        beyond = std::max(beyond, (box.left + box.width) * kPixelsPerPoint - usedRight);
    if (beyond <= 0)
        return;
    for (SheetBox& box : sheet.boxes())
        box.left = std::max(0.0, box.left - beyond / kPixelsPerPoint);
}

int fittedPrintScale(const Worksheet& sheet)
{
    const QSizeF page = largestPage(sheet) * kRoundingRoom;
    const QSizeF printable = printableArea(sheet.pageSetup());
    double ratio = 1;
    if (page.width() > 0)
        ratio = std::min(ratio, printable.width() / page.width());
    if (page.height() > 0)
        ratio = std::min(ratio, printable.height() / page.height());
    return std::max(kSmallestScale, int(std::floor(ratio * 100)));
}

double printedWidthShowing(double digits, double fontSize)
{
    return digits * kDigitEm * fontSize + kCellMargins;
}

double digitWidthsOf(QStringView figure)
{
    double digits = 0;
    for (const QChar c : figure)
        digits += c == u',' || c == u'.' ? 0.5 : 1;
    return digits;
}

double columnWidthPrinting(double points)
{
    // The pixels round half up, so half a pixel more keeps the width at least that wide.
    const double characters = (points - kColumnPadding + 0.5) / kDigitPixels;
    return std::ceil(characters * 100) / 100;
}

double printedCellWidth(const Worksheet& sheet, CellRef cell)
{
    const std::optional<CellRange> merge = sheet.mergeOf(cell);
    const int first = merge ? merge->first.column : cell.column;
    const int last = merge ? merge->last.column : cell.column;
    return columnStart(sheet, last + 1) - columnStart(sheet, first);
}

} // namespace rova::sheet
