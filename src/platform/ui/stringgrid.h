#pragma once

#include <QStringList>
#include <QTableWidget>
#include <QVariant>

#include <functional>
#include <map>

namespace rova::ui {

/// A grid of texts addressed the way the system's code addresses its string grids: by column
/// then row (`cells(col, row)`), the title rows being ordinary rows at the top (`fixedRows`,
/// shown grey and never current). Missing cells read as empty; writing one creates it. Each
/// cell can carry an object (a marker or a value) beside its text.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);
    StringGrid(int cols, int rows, QWidget* parent = nullptr);

    QString cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    QVariant object(int col, int row) const;
    void setObject(int col, int row, const QVariant& value);
    /// The texts of a row, one per column.
    QStringList rowTexts(int row) const;
    void setRowTexts(int row, const QStringList& texts);

    void setFixedRows(int rows);
    int fixedRows() const { return fixedRows_; }
    /// Sets a column's width, never narrower than the texts of its title rows as they stand;
    /// 0 hides the column and keeps its cells.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    /// The grid is made at least as wide as its shown columns and its vertical scroll bar, so
    /// no column is cut at its right edge (call again after a width changes).
    void fitWidthToColumns();
    /// Empties every row from `firstRow` on and leaves `keep` empty rows after it, as a
    /// list is cleared to its titles and one empty row.
    void clearRows(int firstRow, int keep = 1);
    /// The current row (-1 when none).
    int row() const { return currentRow(); }

    /// The rules of a column whose cells the user edits: which typed characters it takes
    /// (others beep and are dropped) and a check of the finished text, which throws the error
    /// to show when it refuses the text (the cell then keeps its former text).
    struct ColumnEditing {
        std::function<bool(QChar)> accepts;
        std::function<void(const QString&)> check;
    };
    /// Lets the user edit the cells of `col` below the title rows (a key, F2 or a double
    /// click opens a cell's editor); cells made read-only by their flags stay so.
    void setEditableColumn(int col, ColumnEditing rules);
    /// The rules of an editable column, or null.
    const ColumnEditing* editingOf(int col) const;

protected:
    /// Only the cells of editable columns below the titles open an editor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    /// A click on a disabled cell leaves no cell current: a key typed next opens no editor in
    /// the cell the user left, whose mark the click took away.
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTableWidgetItem& cellItem(int col, int row);
    int titleWidth(int col) const;
    void styleFixedRows();

    int fixedRows_ = 0;
    std::map<int, ColumnEditing> editing_;
};

} // namespace rova::ui
