/*
 * Checks StringGrid's cells, addressed by column then row, with a fixed title row, objects stored
 * per cell, columns hidden by a zero width, and rows cleared.
 */
#include "platform/ui/stringgrid.h"

#include <gtest/gtest.h>

namespace rova::ui {
namespace {

TEST(StringGrid, CellsByColumnAndRowWithTitleRowsObjectsAndHiddenColumns)
{
    StringGrid grid(3, 2);
    grid.setFixedRows(1);
    grid.setRowTexts(0, {QStringLiteral("コード"), QStringLiteral("名    称")});
    // Column 1 of title row 0.
    EXPECT_EQ(grid.cells(1, 0), "名    称");
    // Reading past the end returns an empty string and does not grow the grid, which keeps two
    // rows.
    EXPECT_EQ(grid.cells(2, 5), "") << "a missing cell reads empty";
    EXPECT_EQ(grid.rowCount(), 2);

    // Writing to column 19, row 4 grows the grid to 20 columns and 5 rows.
    grid.setCells(19, 4, QStringLiteral("5")); // writing grows the grid
    EXPECT_EQ(grid.columnCount(), 20);
    EXPECT_EQ(grid.rowCount(), 5);
    grid.setObject(0, 4, 1);
    EXPECT_EQ(grid.object(0, 4).toInt(), 1);
    EXPECT_FALSE(grid.object(0, 3).isValid());
    // Cells of the fixed title row are not selectable.
    EXPECT_FALSE(grid.item(0, 0)->flags().testFlag(Qt::ItemIsSelectable)) << "title row";

    // A width of 0 hides the column, and setting a width again brings back the width read.
    grid.setColWidth(4, 0);
    EXPECT_TRUE(grid.isColumnHidden(4));
    EXPECT_EQ(grid.colWidth(4), 0);
    grid.setColWidth(4, 32);
    EXPECT_EQ(grid.colWidth(4), 32);

    // Leaves two rows: the title row keeps its text and row 1 reads empty.
    grid.clearRows(1);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.cells(19, 1), "");
    EXPECT_EQ(grid.cells(0, 0), "コード");
}

} // namespace
} // namespace rova::ui
