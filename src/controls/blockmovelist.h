#pragma once

#include <QList>
#include <QListWidget>

namespace rova::controls {

/// A multi-select list whose selected entries move as one block: by drag and
/// drop onto another entry (SelectionBlockMove::dropOn) and by the caller's
/// up and down commands. Entries keep their selection when they move.
class BlockMoveList : public QListWidget {
    Q_OBJECT
public:
    explicit BlockMoveList(const QString& objectName, QWidget* parent = nullptr);

    /// The selection flag of every row, in order.
    QList<bool> selectionFlags() const;
    /// Puts the rows into the order given as old row numbers, keeping each
    /// row's selection.
    void reorder(const QList<int>& order);
    /// The drop of the selected rows on row `target`, as a drag ends.
    void dropSelectionOn(int target);

signals:
    void rowsMoved();

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace rova::controls
