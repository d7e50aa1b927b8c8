/*
 * Checks the page layout writeEstimateWorkbook produces on each of eight papers. kLayouts gives,
 * for each paper, the first page's line count, column-title row and footer row, the cells of the
 * second page's page number, title and heading, and the remark and amount columns. A
 * value-parameterized suite runs each TEST_P against every row. The cases cover a full first page,
 * carrying the sum to the next page, work items without breaks or on their own sheets, the
 * speed-first and border options, frame styles, and the print scale and column widening that keep
 * pages on one sheet and long amounts visible. A separate test fills a sheet up to its limit of
 * manual breaks.
 */
#include "features/export/workbook/estimateworkbookwriter.h"
#include "workbookfixture.h"

#include "features/export/workbook/workbookcells.h"
#include "features/export/workbook/workbooklayout.h"
#include "platform/sheet/pagefit.h"
#include "platform/text/numberformat.h"

#include <gtest/gtest.h>

namespace rova::exports {
namespace {

using test::estimate;

/// Whether `cell`, printed at its own font, is as wide as `digitWidths` digits need.
bool showsWidth(const sheet::Worksheet& s, sheet::CellRef cell, double digitWidths)
{
    // A cell with no font size of its own is measured at the sheet's font size.
    const double font = s.cell(cell).style.fontSize.value_or(s.sheetFontSize());
    // Both sides are printed widths, so a cell passes when it is at least as wide as that many
    // digits need at its font.
    return sheet::printedCellWidth(s, cell) >= sheet::printedWidthShowing(digitWidths, font);
}

/// Where a layout puts its first two pages, with page breaks on.
struct PageRows {
    // Row and column numbers count from 1, as on the sheet; the const char* fields are A1-style
    // cell names that the tests read with cellAt.
    int paper;
    int rowsFirst; ///< line rows of the first page
    const char* firstPageNumber; ///< "" when the cover carries none
    int titlesRow; ///< column titles of the first page
    int footer; ///< footer of the first page
    const char* secondPageNumber;
    // The second page's title cell; its column is reused for titles on later sheets and in blocks
    // written without breaks.
    const char* secondTitle;
    const char* secondHeading;
    int secondTitlesRow;
    int secondFooter;
    int remarkOrLast; ///< the remark column, or the last column without remarks
    int amount; ///< the amount column
};

// clang-format off
const PageRows kLayouts[] = {
    {0,  8, "J1", 21, 30, "J32", "D33", "B34", 35,  60, 9, 8},
    {1,  8, "J1", 21, 30, "J32", "D33", "B34", 35,  60, 9, 8},
    {2, 24, "I1", 21, 46, "I48", "D49", "B51", 52,  92, 9, 8},
    {3, 24, "H1", 21, 46, "H48", "D49", "B51", 52,  92, 8, 8},
    {4, 17, "H1", 21, 39, "H41", "D42", "B43", 44,  75, 8, 8},
    {5,  6, "I1", 19, 26, "I28", "D29", "B30", 31,  53, 9, 8},
    {6, 20, "K29", 32, 53, "K55", "H56", "B57", 58, 79, 11, 10},
    {7,  6, "I1", 19, 26, "I28", "D29", "B30", 31,  53, 9, 8},
};
// clang-format on

class LayoutPages : public ::testing::TestWithParam<PageRows> {};

sheet::Workbook write(const EstimateWorkbookData& data, const ExcelExportOptions& options)
{
    // Every page test writes with underscoreAsSpace on.
    return writeEstimateWorkbook(data, options, true);
}

ExcelExportOptions optionsFor(int paper)
{
    ExcelExportOptions options;
    options.paper = paper;
    return options;
}

QString at(int column, int row)
{
    // Takes the column first and the row second, the reverse of CellRef's {row, column} order.
    return sheet::cellName({row, column});
}

TEST_P(LayoutPages, LinesAtTheLimitEndInTheTotalRowOfTheFirstPage)
{
    const PageRows p = GetParam();
    const sheet::Workbook book = write(estimate(p.rowsFirst), optionsFor(p.paper));
    const sheet::Worksheet& s = book.sheet(0);
    const int amount = p.amount;
    EXPECT_EQ(s.cell(at(2, p.titlesRow)).text(), u"品名")
        << "a top level starting with an item line takes header 99";
    EXPECT_EQ(s.cell(at(2, p.titlesRow + 1)).text(), u"品名1");
    // The last line lands just above the footer, so rowsFirst lines fill the first page exactly.
    EXPECT_EQ(s.cell(at(2, p.footer - 1)).text(), QStringLiteral("品名%1").arg(p.rowsFirst));
    EXPECT_EQ(s.cell(at(2, p.footer)).text(), u"合　　計");
    // Each fixture line is 100, so the footer holds 100 × rowsFirst, for example 2400 on paper 2.
    EXPECT_EQ(s.cell(at(amount, p.footer)).number(), 100.0 * p.rowsFirst);
    EXPECT_EQ(s.cell(QString::fromLatin1(p.firstPageNumber)).text(), u"P. 1");
    // No second page is started, so its page-number cell stays empty.
    EXPECT_FALSE(s.cell(QString::fromLatin1(p.secondPageNumber)).hasValue());
    // The break is recorded at footer + 2, the row that would hold the next page's number; paper 6
    // keeps its fixed break at 29 as well.
    std::set<int> breaks{p.footer + 2};
    if (p.paper == 6)
        breaks.insert(29);
    EXPECT_EQ(s.pageBreaks(), breaks);
}

TEST_P(LayoutPages, OneLineOverCarriesTheSumToTheNextPage)
{
    const PageRows p = GetParam();
    ExcelExportOptions options = optionsFor(p.paper);
    // broughtForwardText becomes the text of the row that repeats the carried sum at the top of
    // the next page.
    options.broughtForwardText = QStringLiteral("前　葉　繰　越");
    const sheet::Workbook book = write(estimate(p.rowsFirst + 1), options);
    const sheet::Worksheet& s = book.sheet(0);
    const int amount = p.amount;
    EXPECT_EQ(s.cell(at(2, p.footer)).text(), u"次　葉　繰　越");
    EXPECT_EQ(s.cell(at(amount, p.footer)).number(), 100.0 * p.rowsFirst);
    EXPECT_EQ(s.cell(QString::fromLatin1(p.secondPageNumber)).text(), u"P. 2");
    EXPECT_EQ(s.cell(QString::fromLatin1(p.secondTitle)).text(), u"明細書");
    EXPECT_EQ(s.cell(at(2, p.secondTitlesRow)).text(), u"品名");
    // The brought-forward row sits right under the second page's titles and repeats the first
    // page's sum, which pushes line rowsFirst + 1 down one row.
    EXPECT_EQ(s.cell(at(2, p.secondTitlesRow + 1)).text(), u"前　葉　繰　越");
    EXPECT_EQ(s.cell(at(amount, p.secondTitlesRow + 1)).number(), 100.0 * p.rowsFirst);
    EXPECT_EQ(s.cell(at(2, p.secondTitlesRow + 2)).text(),
        QStringLiteral("品名%1").arg(p.rowsFirst + 1));
    EXPECT_EQ(s.cell(at(2, p.secondFooter)).text(), u"合　　計");
    EXPECT_EQ(s.cell(at(amount, p.secondFooter)).number(), 100.0 * (p.rowsFirst + 1));
    EXPECT_TRUE(s.pageBreaks().contains(p.footer + 2));
    EXPECT_TRUE(s.pageBreaks().contains(p.secondFooter + 2));

    // With the text empty no brought-forward row is written, so the next line moves up to the
    // first row under the titles.
    options.broughtForwardText.clear();
    const sheet::Workbook without = write(estimate(p.rowsFirst + 1), options);
    EXPECT_EQ(without.sheet(0).cell(at(2, p.secondTitlesRow + 1)).text(),
        QStringLiteral("品名%1").arg(p.rowsFirst + 1));
    EXPECT_EQ(without.sheet(0).cell(at(2, p.secondFooter)).text(), u"合　　計");
}

TEST_P(LayoutPages, WithoutPageBreaksAWorkItemIsOneBlock)
{
    const PageRows p = GetParam();
    ExcelExportOptions options = optionsFor(p.paper);
    options.pageBreaks = false;
    EstimateWorkbookData data = estimate(p.rowsFirst + 5);
    WorkbookWorkItem second;
    second.number = 1;
    second.lines.push_back(test::line(QStringLiteral("次の工事")));
    data.workItems.push_back(second);
    data.headings.insert(1, QStringLiteral("電気設備工事"));
    const sheet::Workbook book = write(data, options);
    const sheet::Worksheet& s = book.sheet(0);
    // Without breaks the rowsFirst + 5 lines run on from titlesRow + 1, and the footer follows
    // them. On paper 2 that is 21 + 24 + 6 = row 51.
    const int footer = p.titlesRow + p.rowsFirst + 6;
    EXPECT_EQ(s.cell(at(2, footer)).text(), u"合　　計");
    // No page numbers are written when breaks are off.
    EXPECT_FALSE(s.cell(QString::fromLatin1(p.firstPageNumber)).hasValue());
    // The next item's title is three rows below the footer, in the second-page title column. Its
    // heading keeps the same row offset from the title as on a broken page: on paper 2 the title
    // is at 54 and the heading at 56.
    const int titleRow = footer + 3;
    const int titleColumn = sheet::cellAt(QString::fromLatin1(p.secondTitle)).column;
    EXPECT_EQ(s.cell(at(titleColumn, titleRow)).text(), u"明細書");
    const int headingRow = titleRow + sheet::cellAt(QString::fromLatin1(p.secondHeading)).row
        - sheet::cellAt(QString::fromLatin1(p.secondTitle)).row;
    EXPECT_EQ(s.cell(at(2, headingRow)).text(), u"電気設備工事");
    // With breaks off, only paper 6 keeps its fixed break at 29.
    EXPECT_EQ(s.pageBreaks(), p.paper == 6 ? std::set<int>{29} : std::set<int>{});
}

TEST_P(LayoutPages, OneSheetPerWorkItemStartsAtRowTwoAndCountsPagesOn)
{
    const PageRows p = GetParam();
    ExcelExportOptions options = optionsFor(p.paper);
    options.sheetPerWorkItem = true;
    EstimateWorkbookData data = estimate(1);
    WorkbookWorkItem second;
    second.number = 1;
    second.lines.push_back(test::line(QStringLiteral("別シート")));
    data.workItems.push_back(second);
    WorkbookWorkItem empty;
    empty.number = 2;
    // This third item has no lines; it still gets a sheet, and that sheet holds no cells.
    data.workItems.push_back(empty);
    const sheet::Workbook book = write(data, options);
    ASSERT_EQ(book.sheetCount(), 3) << "a work item without lines still gets its sheet";
    const sheet::Worksheet& s = book.sheet(1);
    const int pageColumn = sheet::cellAt(QString::fromLatin1(p.secondPageNumber)).column;
    const sheet::CellRef title = sheet::cellAt(QString::fromLatin1(p.secondTitle));
    const sheet::CellRef heading = sheet::cellAt(QString::fromLatin1(p.secondHeading));
    // Page numbering runs on across sheets: the second sheet is page 2, with its number in row 1
    // of the page-number column.
    EXPECT_EQ(s.cell(at(pageColumn, 1)).text(), u"P. 2");
    EXPECT_EQ(s.cell(at(title.column, 2)).text(), u"明細書");
    // The new sheet uses the second-page rows shifted so the title lands in row 2. On paper 2
    // title row 49 becomes 2 and titles row 52 becomes 5, so the first line is in row 6.
    const int titlesRow = 2 + (p.secondTitlesRow - title.row);
    EXPECT_EQ(s.cell(at(2, titlesRow + 1)).text(), u"別シート");
    // No heading was inserted for this item, and its heading cell holds no text.
    EXPECT_EQ(s.cell(at(2, 2 + heading.row - title.row)).text(), QString());
    // Each sheet takes the first sheet's paper size and column widths and is fitted with its own
    // print scale below 100.
    EXPECT_EQ(s.pageSetup().paperSize, book.sheet(0).pageSetup().paperSize);
    EXPECT_EQ(s.columnWidth(2), book.sheet(0).columnWidth(2));
    EXPECT_LT(s.pageSetup().printScale, 100) << "every sheet is fitted for printing";
    EXPECT_TRUE(book.sheet(2).cells().empty());
}

TEST_P(LayoutPages, SpeedFirstMergesNothingAndBordersOffDrawsNoEdge)
{
    const PageRows p = GetParam();
    ExcelExportOptions options = optionsFor(p.paper);
    options.speedFirst = true;
    options.borders = false;
    const sheet::Workbook book = write(estimate(p.rowsFirst + 1), options);
    const sheet::Worksheet& s = book.sheet(0);
    // Paper 6 keeps the three merges G8:I8, G9:I9 and G10:I10 even with speedFirst; the other
    // papers have no merges at all.
    const std::vector<sheet::CellRange> kept = p.paper == 6
        ? std::vector{sheet::rangeAt(QStringLiteral("G8:I8")),
              sheet::rangeAt(QStringLiteral("G9:I9")), sheet::rangeAt(QStringLiteral("G10:I10"))}
        : std::vector<sheet::CellRange>{};
    EXPECT_EQ(s.merges(), kept);
    // With borders off, no cell has any of its four edges set.
    for (const auto& [ref, cell] : s.cells())
        EXPECT_FALSE(cell.style.left || cell.style.right || cell.style.bottom || cell.style.top)
            << sheet::cellName(ref).toStdString();
    EXPECT_EQ(s.cell(at(2, p.titlesRow)).style.horizontal, sheet::HorizontalAlignment::Left);
    // The stamp boxes are shapes, not cell borders, so they are still present.
    EXPECT_FALSE(s.boxes().empty()) << "the stamp boxes are drawn whatever the options";
}

TEST_P(LayoutPages, ThePageFrameClosesTheFooterRow)
{
    const PageRows p = GetParam();
    const sheet::Workbook book = write(estimate(2), optionsFor(p.paper));
    const sheet::Worksheet& s = book.sheet(0);
    // BorderLine values are compared exactly as given: the footer edges and the frame's left edge
    // use {1, 2}, and the inner row and column lines use {1, 1}.
    const sheet::BorderLine thin{1, 2};
    const sheet::BorderLine hair{1, 1};
    EXPECT_EQ(s.cell(at(2, p.footer)).style.top, thin);
    EXPECT_EQ(s.cell(at(2, p.footer)).style.bottom, thin);
    EXPECT_EQ(s.cell(at(2, p.titlesRow + 1)).style.left, thin);
    EXPECT_EQ(s.cell(at(2, p.titlesRow + 1)).style.bottom, hair);
    EXPECT_EQ(s.cell(at(p.remarkOrLast, p.titlesRow)).style.left, hair);
    EXPECT_EQ(s.cell(at(2, p.footer)).style.vertical, sheet::VerticalAlignment::Center);
    // Name cells get the text format "@", so a name that looks like a number stays text.
    EXPECT_EQ(s.cell(at(2, p.titlesRow + 1)).style.numberFormat, u"@");
    EXPECT_TRUE(s.mergeOf({p.titlesRow + 1, 2}).has_value());
    // The footer row gets an explicit height rather than the default one.
    EXPECT_TRUE(s.rowHeight(p.footer).has_value());
}

// Printed by the measure of this platform's spreadsheet program, every page between the manual
// breaks fits its paper at the sheet's print scale, which is the largest that does; the
// amount and unit-price columns and the cover amounts show nine digits, and every other column,
// the rows and the breaks stay the layout's.
TEST_P(LayoutPages, EveryPagePrintsOnOneSheetAndNineDigitAmountsShow)
{
    const PageRows p = GetParam();
    // Three first pages' worth of lines spreads the sheet over several pages. The second line (row
    // titlesRow + 2) gets a nine-digit price and amount, and the cover amount fKin gets nine
    // digits too.
    EstimateWorkbookData data = estimate(3 * p.rowsFirst);
    data.workItems[0].lines[1] = test::line(QStringLiteral("大型工事"), QStringLiteral("123456789"));
    test::set(data.header, fld::fKin, 987654321.0);
    const sheet::Workbook book = write(data, optionsFor(p.paper));
    const sheet::Worksheet& s = book.sheet(0);
    const QSizeF printable = sheet::printableArea(s.pageSetup());
    const QSizeF largest = sheet::largestPage(s);
    // printScale is a percentage. The largest page scaled by it must fit the printable area both
    // ways, while scale + 2 must overflow one of them.
    const int scale = s.pageSetup().printScale;
    EXPECT_LT(scale, 100) << "the layouts' pages are larger than the paper here";
    EXPECT_LE(largest.width() * scale / 100, printable.width());
    EXPECT_LE(largest.height() * scale / 100, printable.height());
    EXPECT_TRUE(largest.width() * (scale + 2) / 100 > printable.width()
        || largest.height() * (scale + 2) / 100 > printable.height())
        << "no smaller than the pages need";
    EXPECT_TRUE(s.pageBreaks().contains(p.footer + 2));
    const WorkbookLayout& layout = workbookLayout(p.paper);
    EXPECT_EQ(s.rowHeight(p.titlesRow + 1), layout.frameRowHeight);
    // The largest page must be exactly as wide as columns 1 to lastColumn together, so the stamp
    // boxes add no width beyond the frame.
    double frame = 0;
    for (int column = 1; column <= layout.lastColumn; ++column)
        frame += sheet::printedColumnWidth(s, column);
    EXPECT_DOUBLE_EQ(largest.width(), frame) << "the stamp boxes print inside the frame";

    const sheet::CellRef price{p.titlesRow + 2, layout.priceColumn};
    const sheet::CellRef amount{p.titlesRow + 2, p.amount};
    EXPECT_EQ(s.cell(price).number(), 123456789);
    EXPECT_EQ(s.cell(amount).number(), 123456789);
    const auto shows = [&](sheet::CellRef cell, double digits) { return showsWidth(s, cell, digits); };
    // Price and amount cells must be wide enough for 10 digit widths at their own font.
    EXPECT_TRUE(shows(price, 10));
    EXPECT_TRUE(shows(amount, 10));
    // Columns allowed to widen are the price and amount columns, plus the last column of every
    // kYenFormat cell or its merged range; each such cell must show 11 digit widths, and every
    // other column keeps the layout's width exactly.
    std::set<int> amountColumns{layout.priceColumn, p.amount};
    for (const auto& [ref, cell] : s.cells()) {
        if (cell.style.numberFormat != kYenFormat)
            continue;
        EXPECT_TRUE(shows(ref, 11)) << sheet::cellName(ref).toStdString();
        amountColumns.insert(s.mergeOf(ref).value_or(sheet::CellRange{ref, ref}).last.column);
    }
    for (std::size_t i = 0; i < layout.setup.columnWidths.size(); ++i) {
        if (!amountColumns.contains(int(i) + 1)) {
            EXPECT_EQ(s.columnWidth(int(i) + 1), layout.setup.columnWidths[i]) << i + 1;
        }
    }
}

// A job past nine-digit amounts (a ¥1.2 billion subtotal, a unit price of ten digits, a cover
// amount of eleven) widens its amount and unit-price columns and its cover amounts as far as its
// own figures need, and still prints each page on one sheet.
TEST_P(LayoutPages, AmountsWiderThanNineDigitsShowToo)
{
    const PageRows p = GetParam();
    EstimateWorkbookData data = estimate(3 * p.rowsFirst);
    // 1219135773 has ten digits, so price and amount must show "1,219,135,773"; the cover amount
    // 12345678901 has eleven.
    data.workItems[0].lines[1] = test::line(QStringLiteral("大型工事"), QStringLiteral("1219135773"));
    test::set(data.header, fld::fKin, 12345678901.0);
    const sheet::Workbook book = write(data, optionsFor(p.paper));
    const sheet::Worksheet& s = book.sheet(0);
    const WorkbookLayout& layout = workbookLayout(p.paper);
    const auto shows = [&](sheet::CellRef cell, const QString& figure) {
        return showsWidth(s, cell, sheet::digitWidthsOf(figure));
    };
    for (const int column : {layout.priceColumn, p.amount}) {
        const sheet::CellRef cell{p.titlesRow + 2, column};
        EXPECT_EQ(s.cell(cell).number(), 1219135773);
        EXPECT_TRUE(shows(cell, QStringLiteral("1,219,135,773"))) << column;
    }
    int elevenDigits = 0;
    for (const auto& [ref, cell] : s.cells()) {
        // Only yen-formatted cells that hold a number are checked, each against its own figure
        // written as ¥ plus #,##0; at least one of them must be 1e10 or more.
        if (cell.style.numberFormat != kYenFormat || !cell.number())
            continue;
        elevenDigits += *cell.number() >= 1e10;
        const QString shown = u'¥' + text::FormatFloat(QStringLiteral("#,##0"), *cell.number());
        EXPECT_TRUE(shows(ref, shown)) << sheet::cellName(ref).toStdString();
    }
    EXPECT_GT(elevenDigits, 0) << "a cover amount of eleven digits";
    const sheet::PageSetup& page = s.pageSetup();
    // Here only the width is required to fit the printable area.
    EXPECT_LE(sheet::largestPage(s).width() * page.printScale / 100,
        sheet::printableArea(page).width());
}

// Without page breaks the program cuts the pages itself: a long work item is no page of its
// own, and the print scale fits the width alone, as with the breaks on.
TEST_P(LayoutPages, WithoutPageBreaksTheScaleFitsTheWidth)
{
    const PageRows p = GetParam();
    ExcelExportOptions options = optionsFor(p.paper);
    // The scale written with breaks on for 200 lines is the reference the break-less scale must
    // match.
    const int withBreaks = write(estimate(200), options).sheet(0).pageSetup().printScale;
    options.pageBreaks = false;
    const sheet::Workbook book = write(estimate(200), options);
    const sheet::Worksheet& s = book.sheet(0);
    const int scale = s.pageSetup().printScale;
    const double width = sheet::largestPage(s).width();
    const double printable = sheet::printableArea(s.pageSetup()).width();
    EXPECT_LE(width * scale / 100, printable);
    // Without breaks only the width decides the scale: the page fits at that scale and would not
    // at scale + 2.
    EXPECT_GT(width * (scale + 2) / 100, printable) << "no smaller than the width needs";
    EXPECT_EQ(scale, withBreaks);
}

INSTANTIATE_TEST_SUITE_P(EightPapers, LayoutPages, ::testing::ValuesIn(kLayouts),
    [](const auto& info) { return "Paper" + std::to_string(info.param.paper); });

// A sheet holds as many manual breaks as the spreadsheet programs keep; the page that would need
// one more starts a new sheet as the next page of the same work item, so no break is lost.
TEST(WorkbookPageBreaks, ThePageAfterTheLastBreakASheetHoldsGoesOnANewSheet)
{
    const PageRows p = kLayouts[0]; // Ａ4横: 8 lines on the cover page, 24 on every later one
    // For paper 0 this is 60 - 35 - 1 = 24 rows. With the brought-forward row taking one of them,
    // each later page holds laterRows - 1 new lines.
    const int laterRows = p.secondFooter - p.secondTitlesRow - 1; // the brought-forward row's too
    // Enough lines for the cover page, kMostPageBreaks - 1 full later pages and 3 more. The first
    // sheet then ends at its kMostPageBreaks-th break, and the 3 leftover lines go to the next
    // sheet.
    const int lines = p.rowsFirst + int(sheet::kMostPageBreaks - 1) * (laterRows - 1) + 3;
    ExcelExportOptions options = optionsFor(p.paper);
    options.broughtForwardText = QStringLiteral("前　葉　繰　越");
    const sheet::Workbook book = write(estimate(lines), options);
    ASSERT_EQ(book.sheetCount(), 2);
    const sheet::Worksheet& first = book.sheet(0);
    EXPECT_EQ(first.pageBreaks().size(), sheet::kMostPageBreaks);
    // Each break lies two rows below its footer, so the last footer is two rows above the last
    // break.
    const int lastFooter = *first.pageBreaks().rbegin() - 2;
    EXPECT_EQ(first.cell(at(2, lastFooter)).text(), u"次　葉　繰　越");
    // Every line but the last 3 is carried to the new sheet, at 100 each.
    const double carried = 100.0 * (lines - 3);
    EXPECT_EQ(first.cell(at(p.amount, lastFooter)).number(), carried);

    const sheet::Worksheet& next = book.sheet(1);
    const int pageColumn = sheet::cellAt(QString::fromLatin1(p.secondPageNumber)).column;
    const int titleColumn = sheet::cellAt(QString::fromLatin1(p.secondTitle)).column;
    // The new sheet continues the page count. Row 1 holds the page number, row 2 the title, row 4
    // the column titles and row 5 the brought-forward row.
    EXPECT_EQ(next.cell(at(pageColumn, 1)).text(), u"P. 1024");
    EXPECT_EQ(next.cell(at(titleColumn, 2)).text(), u"明細書");
    EXPECT_EQ(next.cell(at(2, 4)).text(), u"品名");
    EXPECT_EQ(next.cell(at(2, 5)).text(), u"前　葉　繰　越");
    EXPECT_EQ(next.cell(at(p.amount, 5)).number(), carried);
    EXPECT_EQ(next.cell(at(2, 6)).text(), QStringLiteral("品名%1").arg(lines - 2));
    // The footer row is 4 + laterRows + 1, as on a full later page, even with only 3 lines; for
    // paper 0 that is row 29.
    const int footer = 4 + laterRows + 1;
    EXPECT_EQ(next.cell(at(2, footer)).text(), u"合　　計");
    EXPECT_EQ(next.cell(at(p.amount, footer)).number(), 100.0 * lines);
    // The new sheet has only its own closing break at footer + 2, and it uses the same print scale
    // as the first sheet.
    EXPECT_EQ(next.pageBreaks(), std::set<int>{footer + 2});
    EXPECT_EQ(next.pageSetup().printScale, first.pageSetup().printScale);
}

} // namespace
} // namespace rova::exports
