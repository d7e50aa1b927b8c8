#pragma once

class QDialog;

namespace rova::test {

/// Shows `dialog` (so it takes the size it has on screen) and tells whether its title bar has
/// room for the title as the desktop shows it, followed by " — " and the program's name, beside
/// the window's icon and buttons (about 100 pixels).
bool titleFits(QDialog& dialog);

} // namespace rova::test
