/*
 * Tests ApplicationHooks, which lets callers register key and mouse hooks that see input aimed at
 * widgets. A key hook gets the key by reference and may replace it. addKeyHook returns an id that
 * remove takes. TwoEdits supplies a shown window with two line edits, with the focus on the first.
 */
#include "platform/ui/applicationhooks.h"
#include "support/waitbound.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace rova;

namespace {

struct TwoEdits {
    TwoEdits()
    {
        // The window is the parent of the layout and both edits, so they are deleted with the
        // struct.
        auto* layout = new QVBoxLayout(&window);
        first = new QLineEdit(&window);
        second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        first->setFocus();
    }
    QWidget window;
    QLineEdit* first;
    QLineEdit* second;
};

} // namespace

TEST(ApplicationHooks, KeyHookRewritesEnterToTab)
{
    TwoEdits form;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window, rova::test::kWaitBoundMs));
    ui::ApplicationHooks hooks;
    std::vector<int> seen;
    hooks.addKeyHook([&](QWidget&, int& key, Qt::KeyboardModifiers) {
        seen.push_back(key);
        if (key == Qt::Key_Return)
            key = Qt::Key_Tab;
    });
    // Return is rewritten to Tab, so the focus moves to the second edit instead of Return reaching
    // the first.
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_TRUE(form.second->hasFocus());
    EXPECT_EQ(seen, std::vector<int>{Qt::Key_Return}) << "the replacement is not hooked again";

    // Keys the hook leaves alone reach the edit unchanged.
    QTest::keyClicks(form.second, QStringLiteral("ab"));
    EXPECT_EQ(form.second->text(), QStringLiteral("ab"));
}

TEST(ApplicationHooks, RemovedHookNoLongerRuns)
{
    TwoEdits form;
    ui::ApplicationHooks hooks;
    int calls = 0;
    const int id = hooks.addKeyHook([&](QWidget&, int&, Qt::KeyboardModifiers) { ++calls; });
    QTest::keyClick(form.first, Qt::Key_A);
    hooks.remove(id);
    QTest::keyClick(form.first, Qt::Key_B);
    EXPECT_EQ(calls, 1);
    // Removing the hook affects only later keys, and both letters are typed either way.
    EXPECT_EQ(form.first->text(), QStringLiteral("ab"));
}

TEST(ApplicationHooks, MouseHookSeesButtonPresses)
{
    TwoEdits form;
    ui::ApplicationHooks hooks;
    std::vector<Qt::MouseButton> buttons;
    hooks.addMouseHook([&](QWidget& target, const QMouseEvent& e) {
        if (&target == form.second)
            buttons.push_back(e.button());
    });
    QTest::mouseClick(form.second, Qt::LeftButton);
    EXPECT_EQ(buttons, std::vector{Qt::LeftButton});
}
