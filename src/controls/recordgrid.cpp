#include "recordgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace rova::controls {

RecordGrid::RecordGrid(QWidget* parent)
    : ui::DataGrid(parent)
{
}

void RecordGrid::CopyToClipboard()
{
    if (QLineEdit* editor = inplaceEditor())
        editor->copy();
}

void RecordGrid::CutToClipboard()
{
    if (QLineEdit* editor = inplaceEditor())
        editor->cut();
}

void RecordGrid::PasteFromClipboard()
{
    if (QLineEdit* editor = inplaceEditor())
        editor->paste();
}

void RecordGrid::Undo()
{
    if (QLineEdit* editor = inplaceEditor())
        editor->undo();
}

int RecordGrid::CanUndo() const
{
    const QLineEdit* editor = inplaceEditor();
    return editor && editor->isUndoAvailable() ? 1 : 0;
}

void RecordGrid::ClearSelection()
{
    QLineEdit* editor = inplaceEditor();
    if (editor && editor->hasSelectedText())
        editor->del();
}

void RecordGrid::SelectAll()
{
    if (QLineEdit* editor = inplaceEditor())
        editor->selectAll();
}

int RecordGrid::SelLength() const
{
    const QLineEdit* editor = inplaceEditor();
    return editor ? int(editor->selectedText().size()) : -1;
}

// One notch (120 units) is one row; smaller steps of fine-grained wheels add up. A wheel
// turned away from the user moves up.
void RecordGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    wheelRest_ += delta;
    while (wheelRest_ >= 120 || wheelRest_ <= -120) {
        const bool up = wheelRest_ > 0;
        wheelRest_ += up ? -120 : 120;
        sendArrowKey(up ? Qt::Key_Up : Qt::Key_Down);
    }
}

// The key goes where a typed key would go (the cell editor while one is open), so it passes
// the application's key hooks and the grid's own key handling.
void RecordGrid::sendArrowKey(int key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || (target != this && !isAncestorOf(target)))
        target = this;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace rova::controls
