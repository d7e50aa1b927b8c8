// The layout components: numeric captions, the grids' column rules and the printable sizes.
#include "features/reports/layout/detailgrid.h"
#include "features/reports/layout/linegrid.h"
#include "features/reports/layout/numericcaption.h"
#include "features/reports/layout/printablesize.h"
#include "features/reports/layout/takeoffgrid.h"

#include <gtest/gtest.h>

using namespace rova::reports;
using namespace Qt::StringLiterals;

// Each row gives a caption, the comma and yen flags, and the text expected back. Grouping applies
// to plain ASCII digits with an optional leading minus and decimal part. Mixed, spaced, full-width
// and empty captions come back unchanged even with both flags set. The yen flag alone prefixes
// without grouping.
TEST(NumericCaption, CommaAndYenFlagsFormatNumericCaptionsOnly)
{
    struct Case {
        QString caption;
        bool comma;
        bool yen;
        QString shown;
    };
    const Case cases[] = {
        {u"1234567"_s, true, false, u"1,234,567"_s},
        {u"1234567"_s, true, true, u"¥1,234,567"_s},
        {u"-1234"_s, true, false, u"-1,234"_s},
        {u"-1234.5"_s, true, false, u"-1,234.5"_s},
        {u"-123"_s, true, false, u"-123"_s},
        {u"123"_s, true, false, u"123"_s},
        {u"1234"_s, true, false, u"1,234"_s},
        {u"1234.5"_s, true, false, u"1,234.5"_s},
        {u"0.12345"_s, true, false, u"0.12345"_s},
        {u"12a4"_s, true, true, u"12a4"_s},
        {u"1 234"_s, true, true, u"1 234"_s},
        {u"１２３４"_s, true, true, u"１２３４"_s},
        {u""_s, true, true, u""_s},
        {u"500"_s, false, true, u"¥500"_s},
        {u"1234"_s, false, false, u"1234"_s},
    };
    // Streaming the caption into the failure message names the failing row of the table.
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumericCaption(c.caption, c.comma, c.yen), c.shown)
            << qPrintable(c.caption);
}

TEST(LineGrid, ColumnCountsStayBetweenOneAndTwentyAndSpreadTheColumnsAgain)
{
    LineGrid grid;
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.columnPixels(3), 256);
    EXPECT_EQ(grid.columnTenths(3), 256);
    // Counts are clamped into 1 to 20: 25 becomes 20 and 0 becomes 1.
    grid.setColumnCount(25);
    EXPECT_EQ(grid.columnCount(), 20);
    grid.setColumnCount(0);
    EXPECT_EQ(grid.columnCount(), 1);
    // After the count drops to 1, index 0 no longer names a drawn line, but columnTenths still
    // answers 64 for it; this row pins that value.
    EXPECT_EQ(grid.columnTenths(0), 64.0) << "a line the grid does not have";
    grid.setColumnCount(4); // 321 pixels wide: lines every Round(320 / 4) = 80 pixels
    EXPECT_EQ(grid.columnPixels(0), 80);
    // The line at index 2 sits at 3 × 80 = 240 pixels.
    EXPECT_EQ(grid.columnPixels(2), 240);
    // setColumnTenths moves one line after the even spread, and reading it back returns exactly
    // the value set.
    grid.setColumnTenths(1, 500);
    EXPECT_EQ(grid.columnTenths(1), 500);
    // A negative row count clamps to 1, like columns do.
    grid.setRowCount(-3);
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST(TakeOffGrid, ColumnsComeInPairsAndTakeTheWidthOfTheirParity)
{
    TakeOffGrid grid;
    EXPECT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.pens().columns.style, rova::print::PenStyle::Dot);
    // Column 1 is widened before the grid grows, so the test shows that the odd width is kept.
    // Going to 3 pairs gives 6 columns, and the new odd column 5 inherits 15.
    grid.setColumnWidth(1, 15);
    grid.setPairCount(3);
    EXPECT_EQ(grid.columnCount(), 6);
    EXPECT_EQ(grid.pairCount(), 3);
    EXPECT_EQ(grid.columnWidth(5), 15.0) << "a new odd column takes the odd width";
    // Setting one even column sets all even ones: 33 lands on 0, 2 and 4, while the odd columns
    // keep 15.
    grid.setColumnWidth(4, 33);
    for (int i : {0, 2, 4})
        EXPECT_EQ(grid.columnWidth(i), 33.0) << i;
    for (int i : {1, 3, 5})
        EXPECT_EQ(grid.columnWidth(i), 15.0) << i;
}

TEST(DetailGrid, ColumnCountsBelowOneAreOneAndNewColumnsAreTwentyMillimetres)
{
    DetailGrid grid;
    EXPECT_EQ(grid.columnCount(), 5);
    EXPECT_EQ(grid.padding().right, 10);
    grid.setColumnWidth(4, 35);
    // Shrinking to 0 clamps the count to 1. Column 4 still reads 35 afterwards, so widths past the
    // count are kept, not erased.
    grid.setColumnCount(0);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.columnWidth(4), 35.0) << "a count of 1 keeps the columns";
    // Growing to 7 gives the two new columns 20 each. widthOfColumns(7) then sums 4 × 20 + 35 + 2
    // × 20 = 155.
    grid.setColumnCount(7);
    EXPECT_EQ(grid.columnWidth(6), 20.0);
    EXPECT_EQ(grid.widthOfColumns(7), 4 * 20.0 + 35 + 2 * 20.0);
    // Index 9 lies past the 7 columns: it reads 0, and the write below is dropped.
    EXPECT_EQ(grid.columnWidth(9), 0.0);
    grid.setColumnWidth(9, 50); // beyond the columns: ignored
    EXPECT_EQ(grid.columnWidth(9), 0.0);
}

TEST(PrintableSize, ValuesByIndexIgnoreUnknownIndexes)
{
    PrintableSize<std::int16_t> size;
    // Indexes 0 to 3 set the four values in brace order; 4 is ignored and -1 reads back 0.
    size.setValue(0, 45);
    size.setValue(1, 100);
    size.setValue(2, 200);
    size.setValue(3, 300);
    size.setValue(4, 999);
    EXPECT_EQ(size, (PrintableSize<std::int16_t>{45, 100, 200, 300}));
    EXPECT_EQ(size.value(2), 200);
    EXPECT_EQ(size.value(-1), 0);
}
