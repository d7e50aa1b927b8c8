#include "platform/sheet/pagefit.h"

#include <gtest/gtest.h>

namespace rova::sheet {
namespace {

TEST(PageFit, ColumnsPrintAtThePixelsTheFileGivesThemInPoints)
{
    Worksheet sheet;
    const std::pair<double, double> widths[] = {{1.13, 13}, {11, 82}, {19.13, 139}, {0.5, 6}};
    for (int i = 0; i < 4; ++i)
        sheet.setColumnWidth(i + 1, widths[i].first);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(printedColumnWidth(sheet, i + 1), widths[i].second) << i;
    EXPECT_DOUBLE_EQ(printedColumnWidth(sheet, 5), 64) << "the file's default width";
    sheet.setRowHeight(2, 2, 30.75);
    EXPECT_DOUBLE_EQ(printedRowHeight(sheet, 2), 30.75);
    EXPECT_DOUBLE_EQ(printedRowHeight(sheet, 3), 13.5);
}

TEST(PageFit, AWidthForThePointsPrintsAtLeastThatWide)
{
    for (const double points : {20.0, 69.96, 75.0, 140.4, 300.0}) {
        Worksheet sheet;
        sheet.setColumnWidth(1, columnWidthPrinting(points));
        EXPECT_GE(printedColumnWidth(sheet, 1), points);
        EXPECT_LT(printedColumnWidth(sheet, 1), points + 1.5);
    }
    EXPECT_NEAR(printedWidthShowing(10, 11), 74, 0.01) << "123,456,789 at 11 points";
    EXPECT_EQ(digitWidthsOf(u"123,456,789"), 10);
    EXPECT_EQ(digitWidthsOf(u"-9,999,999,999.9"), 14);
    EXPECT_EQ(digitWidthsOf(u"¥1,000"), 5.5);
}

/// Three pages cut by manual breaks above rows 5 and 9: 4 rows of 20 points, then 4 of 30
/// (the tallest), then 2 of the default height; columns A and B of 11 characters.
Worksheet threePages()
{
    Worksheet sheet;
    sheet.setColumnWidth(1, 11);
    sheet.setColumnWidth(2, 11);
    sheet.setRowHeight(1, 4, 20);
    sheet.setRowHeight(5, 8, 30);
    sheet.addPageBreak(5);
    sheet.addPageBreak(9);
    sheet.setText({10, 2}, QStringLiteral("末尾"));
    sheet.addPageBreak(12); // nothing below: no page
    sheet.setRowHeight(12, 40, 100);
    return sheet;
}

TEST(PageFit, TheLargestPageIsTheTallestBetweenTheBreaksAndAsWideAsTheUsedColumns)
{
    Worksheet sheet = threePages();
    EXPECT_EQ(largestPage(sheet), QSizeF(164, 120));
    sheet.setRowHeight(9, 9, 200);
    EXPECT_EQ(largestPage(sheet).height(), 213.5) << "the last page up to its last used row";
    sheet.setHorizontal(rangeAt(QStringLiteral("E3")), HorizontalAlignment::Center);
    EXPECT_EQ(largestPage(sheet).width(), 164) << "an alignment alone is not printed";
    // A stamp box over column D (pixels 240 to 289 of 228 to 292) prints C and D whole.
    sheet.addBox({180, 10, 37, 37});
    EXPECT_EQ(largestPage(sheet).width(), 164 + 64 + 64);

    // Rows no break closes are cut into pages by the program: they count for the width alone.
    Worksheet unbroken;
    unbroken.setColumnWidth(1, 11);
    unbroken.setRowHeight(1, 400, 20);
    unbroken.setText({400, 1}, QStringLiteral("末尾"));
    EXPECT_EQ(largestPage(unbroken), QSizeF(82, 0));
    unbroken.addPageBreak(5);
    EXPECT_EQ(largestPage(unbroken), QSizeF(82, 80));
}

TEST(PageFit, StampBoxesPastTheUsedColumnsMoveLeftTogetherToEndInsideThem)
{
    Worksheet sheet = threePages(); // columns A and B end at 164 pixels (123 points)
    sheet.addBox({60, 10, 37, 37});
    sheet.addBox({96, 10, 37, 37});
    EXPECT_EQ(largestPage(sheet).width(), 164 + 64);
    keepBoxesInsideUsedColumns(sheet);
    EXPECT_DOUBLE_EQ(sheet.boxes()[1].left + 37, 163 * 0.75);
    EXPECT_DOUBLE_EQ(sheet.boxes()[0].left, sheet.boxes()[1].left - 36);
    EXPECT_EQ(sheet.boxes()[0].top, 10);
    EXPECT_EQ(largestPage(sheet).width(), 164);

    keepBoxesInsideUsedColumns(sheet);
    EXPECT_DOUBLE_EQ(sheet.boxes()[1].left + 37, 163 * 0.75) << "boxes inside stay";
}

TEST(PageFit, TheScaleIsTheLargestThatPrintsEveryPageOnItsPaper)
{
    Worksheet sheet = threePages();
    EXPECT_EQ(fittedPrintScale(sheet), 100) << "pages smaller than the paper stay at 100 %";
    PageSetup& page = sheet.pageSetup();
    page.topMargin = page.bottomMargin = 0;
    page.paperSize = PageSetup::kPaperB5;
    sheet.setRowHeight(5, 8, 364.25); // a page of twice the B5 paper's height (728.5)
    EXPECT_EQ(fittedPrintScale(sheet), 49);
    page.landscape = true; // the height is now 515.9 points
    EXPECT_EQ(fittedPrintScale(sheet), 35);
    page.landscape = false;
    sheet.setColumnWidth(2, 2000);
    EXPECT_EQ(fittedPrintScale(sheet), 10) << "the smallest scale the programs take";
}

} // namespace
} // namespace rova::sheet
