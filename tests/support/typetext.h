#pragma once

#include <QString>

class QWidget;

namespace rova::test {

/// Types `text` into `widget` as an input method commits it, one character after another (any
/// character, Japanese included; QTest::keyClicks takes ASCII only).
void typeText(QWidget& widget, const QString& text);

} // namespace rova::test
