// The keyboard of an estimate window: F11 puts the keys into the line grid, also after the
// window is maximised; Ctrl+F4, Ctrl+W and ﾌｧｲﾙ > 閉じる close the window as its close box does.

#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "platform/ui/messages.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

namespace rova::editor::test {
namespace {

/// Presses `keys` where the focus is in `window`.
void press(EstimateEditor& window, QKeyCombination keys)
{
    QApplication::setActiveWindow(window.window());
    if (!QApplication::focusWidget())
        window.setFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
}

/// The class of the focused widget, for messages.
const char* focusClass()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->metaObject()->className() : "none";
}

bool inGrid(EstimateEditor& window)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == &detailGrid(window) || detailGrid(window).isAncestorOf(focus));
}

// After F11 (明細) Enter edits the current line at once, as the status bar's [編集：Enter]
// says; the same after the window is maximised.
TEST_F(MainWindowTest, F11PutsTheKeysIntoTheLinesAlsoAfterMaximising)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window = openSettled(*main, writeEstimate(QStringLiteral("鍵.qi6")));
    press(window, Qt::Key_F10); // 表紙
    press(window, Qt::Key_F11); // 明細
    EXPECT_TRUE(inGrid(window)) << focusClass();
    press(window, Qt::Key_Return);
    EXPECT_TRUE(window.document().lines().isEditing()) << "Enter edits the line";
    press(window, Qt::Key_Escape);

    window.parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(inGrid(window)) << focusClass();
    press(window, Qt::Key_Return);
    EXPECT_TRUE(window.document().lines().isEditing()) << "Enter edits the line";
    press(window, Qt::Key_Escape);
    window.document().setModified(false);
}

// Ctrl+F4, Ctrl+W and 閉じる of the ﾌｧｲﾙ menu ask about a changed estimate as the close box
// does: キャンセル keeps the window, いいえ closes it unsaved.
TEST_F(MainWindowTest, CtrlF4CtrlWAndTheCloseCommandCloseAWindowAfterTheCloseBoxQuestion)
{
    rova::test::UiScript ui;
    auto main = showMain();
    const std::pair<const char*, std::function<void(EstimateEditor&)>> ways[] = {
        {"Ctrl+F4", [](EstimateEditor& w) { press(w, Qt::CTRL | Qt::Key_F4); }},
        {"Ctrl+W", [](EstimateEditor& w) { press(w, Qt::CTRL | Qt::Key_W); }},
        {"閉じる",
            [](EstimateEditor& w) { w.findChild<QAction*>(QStringLiteral("Close1"))->trigger(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        main->NewEstimate();
        EstimateEditor* window = main->activeEditor();
        ASSERT_TRUE(window);
        editHeader(*window, fld::fKMei, QStringLiteral("工事"));
        const std::size_t asked = ui.messages().size();
        ui.answer(ui::MsgResult::Cancel);
        close(*window);
        ASSERT_EQ(ui.messages().size(), asked + 1);
        EXPECT_TRUE(ui.messages().back().text.endsWith(
            QStringLiteral("' は変更されています。保存しますか？")));
        EXPECT_EQ(main->editorWindows().size(), 1);
        ui.answer(ui::MsgResult::No);
        close(*window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->editorWindows().isEmpty());
    }
}

} // namespace
} // namespace rova::editor::test
