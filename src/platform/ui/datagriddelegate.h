#pragma once

#include <QStyledItemDelegate>

namespace rova::ui {

class DataGrid;

/// Paints a data grid's cells through the grid (owner-draw hook, marked rows) and creates
/// its in-place cell editor, whose keys and focus changes go to the grid.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DataGridDelegate(DataGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    /// Shows the field's editing text unless the user has changed the editor's text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    /// Nothing: the grid commits the text itself through the field.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DataGrid& grid_;
};

} // namespace rova::ui
