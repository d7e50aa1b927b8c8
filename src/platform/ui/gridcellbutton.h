#pragma once

#include <QListWidget>
#include <QRect>
#include <QStringList>

#include <functional>

class QPainter;
class QStyle;

namespace rova::ui {

struct GridColumn;

/// The button a data grid shows at the right of its current cell when the column has a pick
/// list (a drop-down arrow) or an edit button (an ellipsis), as the platform's grid showed its
/// column button styles. The cell editor stays left of it.
class GridCellButton {
public:
    enum class Kind { None, PickList, Ellipsis };

    static Kind kindOf(const GridColumn& column);
    /// The button's place in `cell`: a square at its right edge.
    static QRect rectIn(const QRect& cell);
    static void paint(QPainter& painter, const QRect& cell, Kind kind, const QWidget& widget);
};

/// The drop-down list of a column's pick texts, shown under its cell; a click, Enter or Space
/// on an entry picks it, Esc or a click elsewhere closes the list.
class PickListPopup : public QListWidget {
    Q_OBJECT
public:
    PickListPopup(const QStringList& texts, const QString& current,
        std::function<void(const QString&)> picked, QWidget* parent);

    /// Shows the list under `cell` (in global coordinates), at least as wide as the cell.
    void showUnder(const QRect& cell);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(QListWidgetItem* item);

    std::function<void(const QString&)> picked_;
};

} // namespace rova::ui
