/*
 * Tests the A1 cell naming helpers and the Worksheet and Workbook operations that the sheet code
 * builds on: styling whole ranges, drawing borders around them, merging, moving merged values, the
 * sheet-wide font size, and adding sheets.
 */
#include "platform/sheet/workbook.h"

#include <gtest/gtest.h>

namespace rova::sheet {
namespace {

TEST(CellNames, ReadAndWriteA1Notation)
{
    EXPECT_EQ(columnName(1), u"A");
    EXPECT_EQ(columnName(26), u"Z");
    EXPECT_EQ(columnName(27), u"AA");
    EXPECT_EQ(columnOf(QStringLiteral("K")), 11);
    // Only upper-case letters name a column; anything else gives 0.
    EXPECT_EQ(columnOf(QStringLiteral("k")), 0);
    EXPECT_EQ(cellAt(QStringLiteral("B12")), (CellRef{12, 2}));
    // CellRef is row first, then column, and a range written backwards is normalised to its
    // top-left and bottom-right cells.
    EXPECT_EQ(rangeAt(QStringLiteral("D5:B3")), (CellRange{{3, 2}, {5, 4}}));
    EXPECT_EQ(cellName({48, 9}), u"I48");
    // Empty, column-less, row-less, zero-row, half-open and reversed-order names all throw
    // invalid_argument.
    for (const char* bad : {"", "12", "B0", "B", "B1:", "1B"})
        EXPECT_THROW(rangeAt(QString::fromLatin1(bad)), std::invalid_argument) << bad;
}

TEST(Worksheet, RangeOperationsReachEveryCell)
{
    Worksheet sheet;
    sheet.setFontSize(rangeAt(QStringLiteral("C9:C11")), 16);
    // The later call on C11 alone overrides the size the range gave it, while C9 and C10 keep 16.
    sheet.setFontSize(rangeAt(QStringLiteral("C11")), 20);
    sheet.setBorder(rangeAt(QStringLiteral("B9:C11")), Edge::Bottom, {0, 2});
    EXPECT_EQ(sheet.cell(QStringLiteral("C10")).style.fontSize, 16);
    EXPECT_EQ(sheet.cell(QStringLiteral("C11")).style.fontSize, 20);
    EXPECT_EQ(sheet.cell(QStringLiteral("B10")).style.bottom, (BorderLine{0, 2}));
    // Setting one edge leaves the other edges unset.
    EXPECT_FALSE(sheet.cell(QStringLiteral("B10")).style.left);
}

TEST(Worksheet, BorderAroundDrawsOnlyTheOuterEdges)
{
    Worksheet sheet;
    // Only cells on the range's rim get a line, and only on the outer side, so B4 has left and top
    // but not bottom, and C5 has bottom only.
    sheet.borderAround(rangeAt(QStringLiteral("B4:D5")), {1, 2});
    const BorderLine thin{1, 2};
    EXPECT_EQ(sheet.cell(QStringLiteral("B4")).style.left, thin);
    EXPECT_EQ(sheet.cell(QStringLiteral("B4")).style.top, thin);
    EXPECT_FALSE(sheet.cell(QStringLiteral("B4")).style.bottom);
    EXPECT_EQ(sheet.cell(QStringLiteral("C5")).style.bottom, thin);
    EXPECT_FALSE(sheet.cell(QStringLiteral("C5")).style.left);
    EXPECT_EQ(sheet.cell(QStringLiteral("D4")).style.right, thin);
}

TEST(Worksheet, OverlappingMergesBecomeOne)
{
    Worksheet sheet;
    sheet.merge(rangeAt(QStringLiteral("B3:C3")));
    sheet.merge(rangeAt(QStringLiteral("B3:D3")));
    // B3:C3 lies inside B3:D3 and is absorbed into it, and a single-cell merge adds no entry, so
    // one merge remains.
    sheet.merge(rangeAt(QStringLiteral("F3")));
    ASSERT_EQ(sheet.merges().size(), 1u);
    EXPECT_EQ(sheet.merges()[0], rangeAt(QStringLiteral("B3:D3")));
    EXPECT_EQ(sheet.mergeOf(cellAt(QStringLiteral("C3"))), rangeAt(QStringLiteral("B3:D3")));
}

TEST(Worksheet, AMergedValueOutsideTheTopLeftCellMovesThere)
{
    Worksheet sheet;
    sheet.setText(cellAt(QStringLiteral("H1")), QStringLiteral("御見積書"));
    sheet.setFontSize(rangeAt(QStringLiteral("H1")), 26);
    sheet.merge(rangeAt(QStringLiteral("E1:J1")));
    // The alignment is set on H1 after the merge, and it still moves along with the value.
    sheet.setHorizontal(rangeAt(QStringLiteral("H1")), HorizontalAlignment::Center);
    sheet.setText(cellAt(QStringLiteral("B2")), QStringLiteral("kept"));
    sheet.merge(rangeAt(QStringLiteral("B2:C2")));
    // The value and style of H1 move to E1, the top-left cell of its merge, and H1 is left empty.
    // B2 is already the top-left cell of its own merge and keeps its text.
    sheet.settleMergedValues();
    const Cell topLeft = sheet.cell(QStringLiteral("E1"));
    EXPECT_EQ(topLeft.text(), u"御見積書");
    EXPECT_EQ(topLeft.style.fontSize, 26);
    EXPECT_EQ(topLeft.style.horizontal, HorizontalAlignment::Center);
    EXPECT_FALSE(sheet.cell(QStringLiteral("H1")).hasValue());
    EXPECT_EQ(sheet.cell(QStringLiteral("B2")).text(), u"kept");
}

TEST(Worksheet, SheetFontSizeReplacesEarlierSizes)
{
    Worksheet sheet;
    sheet.setFontSize(rangeAt(QStringLiteral("A1")), 14);
    // Setting the sheet-wide size clears the size each cell had set before.
    sheet.setSheetFontSize(10);
    EXPECT_FALSE(sheet.cell(QStringLiteral("A1")).style.fontSize);
    EXPECT_EQ(sheet.sheetFontSize(), 10);
}

TEST(Workbook, AddedSheetsAreNamedInOrderAndEarlierOnesStayValid)
{
    Workbook book;
    // The reference taken before two addSheet calls must still reach sheet 0, so adding sheets
    // does not move existing ones. The third sheet is named Sheet3.
    Worksheet& first = book.sheet(0);
    book.addSheet();
    book.addSheet().setText({1, 1}, QStringLiteral("x"));
    first.setText({1, 1}, QStringLiteral("y"));
    EXPECT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.sheet(2).name(), u"Sheet3");
    EXPECT_EQ(book.sheet(0).cell(QStringLiteral("A1")).text(), u"y");
}

} // namespace
} // namespace rova::sheet
