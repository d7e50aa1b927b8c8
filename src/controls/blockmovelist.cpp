/*
 * A list widget whose selected rows, adjacent or not, move as one block when the user drops them
 * onto another row. Qt's own internal move is cancelled in dropEvent. Instead,
 * SelectionBlockMove::dropOn turns the selection flags and target row into a new row order, and
 * reorder() applies it while keeping each item's selection, then emits rowsMoved.
 */
#include "controls/blockmovelist.h"

#include "controls/selectionblockmove.h"

#include <QDropEvent>

namespace rova::controls {

BlockMoveList::BlockMoveList(const QString& objectName, QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(objectName);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

QList<bool> BlockMoveList::selectionFlags() const
{
    QList<bool> flags;
    for (int row = 0; row < count(); ++row)
        flags.append(item(row)->isSelected());
    return flags;
}

// order[i] is the old row shown at row i; for example {2, 0, 1} turns A, B, C into C, A, B. The
// same item objects are re-added, so their data is kept.
void BlockMoveList::reorder(const QList<int>& order)
{
    QList<QListWidgetItem*> items;
    // Flags are read before the items are taken out, because selection is restored from old rows
    // afterwards.
    QList<bool> selected = selectionFlags();
    for (int row = 0; row < count(); ++row)
        items.append(item(row));
    while (count() > 0)
        takeItem(0);
    for (int oldRow : order)
        addItem(items[oldRow]);
    for (int row = 0; row < order.size(); ++row)
        item(row)->setSelected(selected[order[row]]);
    emit rowsMoved();
}

void BlockMoveList::dropSelectionOn(int target)
{
    // An empty result means the drop changes nothing, so no reorder happens and rowsMoved is not
    // emitted.
    if (const auto order = SelectionBlockMove::dropOn(selectionFlags(), target))
        reorder(*order);
}

void BlockMoveList::dragMoveEvent(QDragMoveEvent* event)
{
    QListWidget::dragMoveEvent(event);
    // A drop is offered only over an existing row; below the last row it is refused.
    if (indexAt(event->position().toPoint()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();
}

void BlockMoveList::dropEvent(QDropEvent* event)
{
    const QModelIndex target = indexAt(event->position().toPoint());
    // Setting the action to ignore before accepting keeps Qt from moving rows itself, so only
    // dropSelectionOn reorders the list.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (target.isValid())
        dropSelectionOn(target.row());
}

} // namespace rova::controls
