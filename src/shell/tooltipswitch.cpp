/*
 * While hints are off, tooltip events of watched widgets are swallowed; all other events pass on.
 */
#include "shell/tooltipswitch.h"

#include <QEvent>

namespace rova::shell {

bool TooltipSwitch::eventFilter(QObject* watched, QEvent* event)
{
    if (!shown_ && event->type() == QEvent::ToolTip)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace rova::shell
