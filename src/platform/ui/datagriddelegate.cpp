#include "datagriddelegate.h"

#include "datagrid.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace rova::ui {

DataGridDelegate::DataGridDelegate(DataGridCellHost& grid, QObject* parent)
    : QStyledItemDelegate(parent)
    , grid_(grid)
{
}

void DataGridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    grid_.paintCell(*painter, option.rect, index);
}

QWidget* DataGridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("InplaceEdit"));
    editor->setFrame(false);
    grid_.editorCreated(editor, index.column());
    return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && line->text() == index.data(Qt::EditRole).toString())
        return;
    showFieldText(editor, index);
}

void DataGridDelegate::showFieldText(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || line->isModified())
        return;
    line->setText(index.data(Qt::EditRole).toString());
    line->selectAll();
}

void DataGridDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    if (const int button = grid_.cellButtonWidth(index, option.rect))
        editor->setGeometry(option.rect.adjusted(0, 0, -button, 0));
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return grid_.editorKeyPress(static_cast<QKeyEvent&>(*event));
    case QEvent::FocusOut: {
        // A modal dialog or a popup taking the focus is no reason to commit or close: the
        // validation that opened it may still be running. Nor is the menu bar a menu opened
        // from the keyboard takes it: the menu's command works on the cell, as from the mouse.
        const auto reason = static_cast<QFocusEvent&>(*event).reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && reason != Qt::MenuBarFocusReason)
            grid_.editorFocusLost();
        return false;
    }
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

} // namespace rova::ui
