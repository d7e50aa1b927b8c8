/*
 * Tells Tab, Shift+Tab and the select-all shortcut apart from the characters a number box's key
 * filter drops.
 */
#include "platform/ui/numberboxkeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace rova::ui {

bool isFocusMoveOrSelectAll(const QKeyEvent& event)
{
    const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    // Shift (which Backtab carries) and the keypad flag are ignored, but Tab with Ctrl or Alt is
    // not a focus move.
    const Qt::KeyboardModifiers others
        = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return (tab && others == Qt::NoModifier) || event.matches(QKeySequence::SelectAll);
}

} // namespace rova::ui
