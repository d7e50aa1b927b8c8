#pragma once

#include <QString>

class QWidget;

namespace rova::test {

/// Types `text` into `widget` as an input method commits it, one character after another (any
/// character, Japanese included; QTest::keyClicks takes ASCII only).
void typeText(QWidget& widget, const QString& text);

/// A text of `bytes` bytes of the Japanese code page: full-width characters, with a half-width
/// one at the end when the count is odd (the texts that fill a box limited in bytes).
QString textOfBytes(int bytes);

/// Types `text` over the whole text of the box `name` of `dialog`, as a user who selects
/// what the box shows (Ctrl+A) and types anew.
void retypeText(QWidget& dialog, const char* name, const QString& text);

} // namespace rova::test
