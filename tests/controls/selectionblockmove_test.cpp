/*
 * Checks SelectionBlockMove, which takes one selection flag per row and returns a new order of row
 * indexes. It returns no order when the move cannot be made. The selected rows move up, down or
 * onto a drop row as one contiguous block.
 */
#include "controls/selectionblockmove.h"

#include <gtest/gtest.h>

#include <QString>

using rova::controls::SelectionBlockMove;

namespace {

/// Rows "ABCDE" with the rows named in `selected` chosen.
QList<bool> selection(const QString& rows, const QString& selected)
{
    QList<bool> flags;
    for (QChar row : rows)
        flags.append(selected.contains(row));
    return flags;
}

// Maps the returned order of source indexes back to row letters, with "-" standing for no result.
QString reorder(const QString& rows, const std::optional<QList<int>>& order)
{
    if (!order)
        return QStringLiteral("-");
    QString result;
    for (int row : *order)
        result += rows[row];
    return result;
}

} // namespace

TEST(SelectionBlockMove, UpDownAndDropMoveTheSelectionAsOneBlock)
{
    struct Case {
        const char* selected;
        const char* up;
        const char* down;
    };
    // The block is placed one step from its first selected row: BD up comes before A, and BD down
    // comes after C. A selected row already at the edge it would move toward, or an empty
    // selection, gives no result.
    const Case cases[] = {
        {"BD", "BDACE", "ACBDE"},
        {"A", "-", "BACDE"},
        {"E", "ABCED", "-"},
        {"AC", "-", "BACDE"},
        {"CE", "ACEBD", "-"},
        {"", "-", "-"},
    };
    const QString rows = QStringLiteral("ABCDE");
    for (const Case& c : cases) {
        const QList<bool> flags = selection(rows, QString::fromLatin1(c.selected));
        EXPECT_EQ(reorder(rows, SelectionBlockMove::up(flags)), QString::fromLatin1(c.up))
            << c.selected;
        EXPECT_EQ(reorder(rows, SelectionBlockMove::down(flags)), QString::fromLatin1(c.down))
            << c.selected;
    }
}

TEST(SelectionBlockMove, DropGoesAfterALowerTargetAndBeforeAHigherOne)
{
    const QString rows = QStringLiteral("ABCDE");
    const QList<bool> bd = selection(rows, QStringLiteral("BD"));
    // Dropping onto a row below the block puts it after that row, and onto a row above puts it
    // before. A selected row, or an index past the end, gives no result.
    EXPECT_EQ(reorder(rows, SelectionBlockMove::dropOn(bd, 4)), QStringLiteral("ACEBD"));
    EXPECT_EQ(reorder(rows, SelectionBlockMove::dropOn(bd, 2)), QStringLiteral("ACBDE"));
    EXPECT_EQ(reorder(rows, SelectionBlockMove::dropOn(bd, 0)), QStringLiteral("BDACE"));
    EXPECT_EQ(reorder(rows, SelectionBlockMove::dropOn(bd, 3)), QStringLiteral("-"));
    EXPECT_EQ(reorder(rows, SelectionBlockMove::dropOn(bd, 5)), QStringLiteral("-"));
}
