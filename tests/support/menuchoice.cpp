/*
 * Drives a menu as a user would: it emits the menu's opening signal, triggers the named action
 * only when it is enabled, emits the closing signal and reports whether the action ran.
 */
#include "support/menuchoice.h"

#include "support/namedchild.h"

#include <QAction>
#include <QMenu>

namespace rova::test {

bool chooseMenuItem(const QObject& window, const char* menu, const char* item)
{
    auto& opened = namedChild<QMenu>(window, menu);
    emit opened.aboutToShow();
    auto& chosen = namedChild<QAction>(window, item);
    const bool enabled = chosen.isEnabled();
    if (enabled)
        chosen.trigger();
    emit opened.aboutToHide();
    return enabled;
}

} // namespace rova::test
