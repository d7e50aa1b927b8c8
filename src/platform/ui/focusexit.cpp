/*
 * Tells a focus-out caused by Tab, Shift+Tab, a mouse click or a shortcut apart from every other
 * event, including focus-outs for any other reason.
 */
#include "platform/ui/focusexit.h"

#include <QFocusEvent>

namespace rova::ui {

bool isExitToControl(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

} // namespace rova::ui
