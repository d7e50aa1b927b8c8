#pragma once

class QObject;

namespace rova::test {

/// Chooses the item `item` of the menu `menu` found under `window` as the user does: the menu
/// opens (its opening rules run), the item is triggered when it is enabled, and the menu
/// closes. False when the item was disabled; a missing menu or item fails the test.
bool chooseMenuItem(const QObject& window, const char* menu, const char* item);

} // namespace rova::test
