// The digit boxes' key filter as a user types into it: what it takes, what it refuses and the
// keys that move on or select.

#include "controls/digitkeyfilter.h"

#include "support/waitbound.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace rova::controls::test {
namespace {

// Digits and the extra characters go in, other characters are refused; Tab and Shift+Tab move
// to the next and the previous box, and Ctrl+A selects, so that what is typed replaces it.
TEST(DigitKeyFilter, TakesDigitsAndLetsTabAndCtrlAThrough)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* digits = new QLineEdit(&window);
    auto* after = new QLineEdit(&window);
    for (QLineEdit* box : {before, digits, after})
        layout->addWidget(box);
    DigitKeyFilter::install(*digits, 5, QStringLiteral("-"));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, rova::test::kWaitBoundMs));
    digits->setFocus();

    QTest::keyClicks(digits, QStringLiteral("1a-2.3x"));
    EXPECT_EQ(digits->text(), QStringLiteral("1-23"));
    QTest::keyClick(digits, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), digits);
    digits->deselect();
    QTest::keyClick(digits, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(digits->selectedText(), QStringLiteral("1-23"));
    QTest::keyClicks(digits, QStringLiteral("45"));
    EXPECT_EQ(digits->text(), QStringLiteral("45"));
    QTest::keyClick(digits, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(digits->text(), QStringLiteral("45")) << "Ctrl+Tab types nothing";
}

} // namespace
} // namespace rova::controls::test
