#pragma once

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <vector>

class QScrollBar;

namespace rova::db {
class DataSet;
class DataSource;
} // namespace rova::db

namespace rova::ui {

class DbCtrlGrid;

/// The events of a control grid, run guarded.
struct DbCtrlGridEvents {
    /// Runs after a panel shows its row (the row is in view through the fields): the place
    /// to colour the current panel's texts.
    std::function<void(DbCtrlGrid&, int panelIndex, bool current)> onPaintPanel;
    std::function<void(DbCtrlGrid&)> onDblClick;
    /// Keys typed in the grid, before it moves; setting the key to 0 drops it.
    std::function<void(DbCtrlGrid&, int& key, Qt::KeyboardModifiers)> onKeyDown;
};

/// The control grid (card grid): one panel of controls repeated for the rows of a data
/// source, `colCount` × `rowCount` panels at a time. A panel factory builds the controls of
/// each panel; the data controls in it (DbLabel, DbEdit, ... on a field name) show that
/// panel's row and do not edit. Panels are numbered across then down (vertical orientation)
/// or down then across (horizontal); the panels scroll by whole lines so that the current row
/// stays visible. A click on a panel makes its row current; arrow keys, Page Up/Down, Home
/// and End move the current row. Read-only: no insert or delete.
class DbCtrlGrid : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { Vertical, Horizontal };

    explicit DbCtrlGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_; }

    /// Builds the controls of one panel (a fresh panel widget); called for every panel.
    void setPanelFactory(std::function<void(QWidget& panel)> factory);
    void setOrientation(Orientation orientation);
    Orientation orientation() const { return orientation_; }
    void setColCount(int count);
    int colCount() const { return colCount_; }
    void setRowCount(int count);
    int rowCount() const { return rowCount_; }
    void setPanelSize(QSize size);
    QSize panelSize() const { return panelSize_; }
    int panelCount() const { return colCount_ * rowCount_; }
    /// Background of the panels and of the current row's panel.
    void setColor(const QColor& color);
    void setSelectedColor(const QColor& color);

    QWidget* panel(int index) const;
    /// The panel showing the current row, -1 when it is not shown.
    int panelIndex() const;
    /// The row (0-based) shown by the first panel.
    int topRow() const { return topRow_; }

    /// The grid's events; assign handlers through this.
    DbCtrlGridEvents& events() { return events_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    db::DataSet* dataSet() const;
    int perLine() const;
    void rebuild();
    void bindPanel(QWidget& panel);
    void placePanels();
    void refresh();
    void showPanel(int index, db::DataSet* set, int rows, int current);
    void scrollTo(int line);
    void moveBy(int delta);
    void moveTo(int row);
    int panelOf(QObject* object) const;

    DbCtrlGridEvents events_;
    QPointer<db::DataSource> source_;
    std::function<void(QWidget&)> factory_;
    Orientation orientation_ = Orientation::Vertical;
    int colCount_ = 1;
    int rowCount_ = 3;
    QSize panelSize_{200, 72};
    QColor color_;
    QColor selectedColor_;
    QWidget* viewport_;
    QScrollBar* scrollBar_;
    std::vector<QWidget*> panels_;
    int topRow_ = 0;
    bool refreshing_ = false;
};

} // namespace rova::ui
