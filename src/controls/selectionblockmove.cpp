/*
 * Computes the new row order for moving a multi-row selection as one block. moveBlock splits the
 * rows into selected and unselected, then reinserts the selected ones in order beside an anchor
 * row. up, down and dropOn only choose that anchor, or return nothing.
 */
#include "controls/selectionblockmove.h"

namespace rova::controls {

namespace {

int firstSelected(const QList<bool>& selected)
{
    return int(selected.indexOf(true));
}

} // namespace

QList<int> SelectionBlockMove::moveBlock(const QList<bool>& selected, int anchor, bool after)
{
    QList<int> block;
    QList<int> rest;
    for (int row = 0; row < selected.size(); ++row)
        (selected[row] ? block : rest).append(row);
    // For example, with rows 0 to 4, rows 1 and 3 selected and anchor 4 with after set: rest is
    // 0,2,4 and at is 3, giving 0,2,4,1,3.
    qsizetype at = rest.indexOf(anchor) + (after ? 1 : 0);
    for (int row : block)
        rest.insert(at++, row);
    return rest;
}

std::optional<QList<int>> SelectionBlockMove::up(const QList<bool>& selected)
{
    const int first = firstSelected(selected);
    // first <= 0 covers both no selection (-1) and a selected first row.
    if (first <= 0)
        return std::nullopt;
    return moveBlock(selected, first - 1, false);
}

std::optional<QList<int>> SelectionBlockMove::down(const QList<bool>& selected)
{
    const int first = firstSelected(selected);
    if (first < 0 || selected.last())
        return std::nullopt;
    // An unselected last row guarantees an unselected row after first, so the anchor is never -1.
    // With rows 1 and 3 selected, the anchor is 2 and the order becomes 0,2,1,3,4.
    const int anchor = int(selected.indexOf(false, first));
    return moveBlock(selected, anchor, true);
}

std::optional<QList<int>> SelectionBlockMove::dropOn(const QList<bool>& selected, int target)
{
    const int first = firstSelected(selected);
    if (first < 0 || target < 0 || target >= selected.size() || selected[target])
        return std::nullopt;
    // Dropping from above puts the block after the target; dropping from below puts it before.
    return moveBlock(selected, target, first < target);
}

} // namespace rova::controls
