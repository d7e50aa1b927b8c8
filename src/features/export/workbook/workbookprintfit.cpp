#include "features/export/workbook/workbookprintfit.h"

#include "features/export/workbook/workbookcells.h"
#include "platform/sheet/pagefit.h"
#include "platform/text/numberformat.h"

#include <vector>

namespace rova::exports {

namespace {

/// "123,456,789": nine digits and two commas of half a digit each.
constexpr double kNineDigitAmount = 10;
/// The yen sign in front of a cover amount.
constexpr double kYenSign = 1;

/// The digit widths of an amount as its cell shows it: grouped by three, with its decimals.
double shownDigits(double amount)
{
    return sheet::digitWidthsOf(text::FormatFloat(QStringLiteral("#,##0.####"), amount));
}

/// The digits a cell must be able to show: a cover amount, or a number in the line amount or
/// unit-price column (a lump-sum line's unit price is its amount), each at least nine digits
/// and its own figure where that is wider (a ¥1.2 billion subtotal); 0 for any other cell.
double amountDigits(sheet::CellRef ref, const sheet::Cell& cell, const WorkbookLayout& layout)
{
    const std::optional<double> number = cell.number();
    const double digits = std::max(kNineDigitAmount, number ? shownDigits(*number) : 0);
    if (cell.style.numberFormat == kYenFormat)
        return digits + kYenSign;
    const bool amountColumn = ref.column == layout.amountColumn || ref.column == layout.priceColumn;
    return amountColumn && number ? digits : 0;
}

/// Widens the last column of the cell (or of its merge) by what the cell lacks.
void widenToShow(sheet::Worksheet& sheet, sheet::CellRef ref, double digits)
{
    const double font = sheet.cell(ref).style.fontSize.value_or(sheet.sheetFontSize());
    const double lacking = sheet::printedWidthShowing(digits, font) - sheet::printedCellWidth(sheet, ref);
    if (lacking <= 0)
        return;
    const std::optional<sheet::CellRange> merge = sheet.mergeOf(ref);
    const int column = merge ? merge->last.column : ref.column;
    sheet.setColumnWidth(column,
        sheet::columnWidthPrinting(sheet::printedColumnWidth(sheet, column) + lacking));
}

} // namespace

void fitForPrinting(sheet::Worksheet& sheet, const WorkbookLayout& layout)
{
    std::vector<std::pair<sheet::CellRef, double>> amounts;
    for (const auto& [ref, cell] : sheet.cells())
        if (const double digits = amountDigits(ref, cell, layout); digits > 0)
            amounts.emplace_back(ref, digits);
    for (const auto& [ref, digits] : amounts)
        widenToShow(sheet, ref, digits);
    sheet::keepBoxesInsideUsedColumns(sheet);
    sheet.pageSetup().printScale = sheet::fittedPrintScale(sheet);
}

} // namespace rova::exports
