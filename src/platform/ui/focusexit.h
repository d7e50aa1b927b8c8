#pragma once

#include <QEvent>

namespace rova::ui {

/// The event is the focus leaving a control for another control of the same window (Tab,
/// Shift+Tab, a click or a shortcut): what the system's exit handlers answer, unlike the
/// focus going to a message box or another window.
bool isExitToControl(const QEvent& event);

} // namespace rova::ui
