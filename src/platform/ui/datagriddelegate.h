#pragma once

#include <QStyledItemDelegate>

class QKeyEvent;
class QLineEdit;

namespace rova::ui {

/// What the delegate asks of the grid it serves.
class DataGridCellHost {
public:
    virtual void editorCreated(QLineEdit* editor, int column) = 0;
    virtual bool editorKeyPress(QKeyEvent& event) = 0;
    virtual void editorFocusLost() = 0;
    virtual void paintCell(
        QPainter& painter, const QRect& rect, const QModelIndex& index) const = 0;
    /// The width a button takes at the right of `cell`, beside the editor; 0 for none.
    virtual int cellButtonWidth(const QModelIndex& index, const QRect& cell) const = 0;

protected:
    ~DataGridCellHost() = default;
};

/// Paints a data grid's cells through the grid (owner-draw hook, marked rows) and creates
/// its in-place cell editor, whose keys and focus changes go to the grid.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    DataGridDelegate(DataGridCellHost& grid, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    /// Shows the field's editing text, all selected, unless the user has changed the editor's
    /// text. A refresh that brings the text the editor shows already (the row going into edit
    /// with the user's first key) leaves the caret and the selection where the user put them.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    /// Shows the field's editing text, all selected, unless the user has changed the editor's
    /// text: the grid's own refresh after a commit or a discarded text.
    void showFieldText(QWidget* editor, const QModelIndex& index) const;
    /// Nothing: the grid commits the text itself through the field.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }
    /// The editor covers the cell but a button at its right.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataGridCellHost& grid_;
};

} // namespace rova::ui
