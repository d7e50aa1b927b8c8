// The estimate windows of the frame from the keyboard: a window made or opened over a maximised
// one is in front and takes the keys; Ctrl+Tab, Ctrl+F6 and Ctrl+Shift+Tab go from window to
// window; the ｳｲﾝﾄﾞｳ menu numbers its windows.

#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/masters/estimatelist/estimatelistgrid.h"
#include "features/masters/estimatelist/estimatelistrows.h"
#include "support/namedchild.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace rova::editor::test {
namespace {

using namespace Qt::StringLiterals;

/// Presses `keys` where the focus of the program is, as the user's keyboard does.
void press(QKeyCombination keys)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) // a window without a control that takes them
        focus = QApplication::activeWindow();
    ASSERT_TRUE(focus) << "no window has the keys";
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
}

/// The frame becomes the active window again once the dialogs it showed are closed, as the
/// desktop makes it.
void activateAfterDialogs(QWidget& main)
{
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&main);
    QCoreApplication::processEvents();
}

/// The estimate window the focused widget belongs to, or null.
EstimateEditor* windowWithTheKeys()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* editor = qobject_cast<EstimateEditor*>(w))
            return editor;
    return nullptr;
}

std::string captionOf(const EstimateEditor* window)
{
    return window ? window->windowTitle().toStdString() : "<none>";
}

std::string activeCaption(const shell::MainWindow& main)
{
    const QMdiSubWindow* active = main.mdiArea().activeSubWindow();
    return active ? active->windowTitle().toStdString() : "<none>";
}

/// Answers the estimate list by opening the file `name` of its folder.
void openFromTheList(rova::test::UiScript& ui, const QString& name)
{
    ui.dialogs().on("FrmHyo3", [name](QDialog& list) {
        list.show();
        auto& grid = rova::test::namedChild<masters::EstimateListGrid>(list, "StrGrd1");
        const QAbstractItemModel& rows = *grid.model();
        for (int row = 0; row < rows.rowCount(); ++row)
            if (rows.index(row, masters::kFileNameColumn).data().toString() == name)
                grid.setCurrentIndex(rows.index(row, masters::kFileNameColumn));
        rova::test::namedChild<QPushButton>(list, "BtOpen").click();
        return list.result();
    });
}

/// The old window's states before another window is made over it.
enum class OldWindow { Maximised, Normal, Minimised };

void putInState(QWidget& window, OldWindow state)
{
    switch (state) {
    case OldWindow::Maximised:
        window.showMaximized();
        break;
    case OldWindow::Normal:
        window.showNormal();
        break;
    case OldWindow::Minimised:
        window.showMinimized();
        break;
    }
    QCoreApplication::processEvents();
}

// An estimate open on 明細, its grid holding the keys, in a maximised, normal or minimised
// window; then a new estimate (Ctrl+N) or an opened one (開く: Ctrl+O; the estimate list: the
// tool button 一覧で開く): the new window is active and in front, and Enter goes to it. The old
// window, brought back with Ctrl+F6 unless it is an icon, has its grid holding the keys again.
TEST_F(MainWindowTest, ANewOrOpenedEstimateIsInFrontAndTakesTheKeysWhateverTheOldWindowWas)
{
    const QString first = writeEstimate(QStringLiteral("前.qi6"));
    const QString second = writeEstimate(QStringLiteral("後.qi6"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(estimatesFolder());
    struct Way {
        const char* name;
        std::function<void(rova::test::UiScript&)> run;
    };
    const Way ways[] = {
        {"Ctrl+N", [](rova::test::UiScript&) { press(Qt::CTRL | Qt::Key_N); }},
        {"開く",
            [&](rova::test::UiScript& ui) {
                ui.dialogs().answerFile(QStringLiteral("OpenDialog"), second);
                press(Qt::CTRL | Qt::Key_O);
            }},
        {"一覧で開く",
            [](rova::test::UiScript& ui) {
                openFromTheList(ui, QStringLiteral("後.qi6"));
                auto* button = QApplication::activeWindow()->findChild<QToolButton*>(u"SpHyo"_s);
                ASSERT_TRUE(button);
                QTest::mouseClick(button, Qt::LeftButton);
            }},
    };
    for (const OldWindow state : {OldWindow::Maximised, OldWindow::Normal, OldWindow::Minimised})
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.name << " over state " << int(state));
            rova::test::UiScript ui;
            auto main = showMain();
            QApplication::setActiveWindow(main.get());
            EstimateEditor& old = openSettled(*main, first);
            press(Qt::Key_F11); // 明細
            ASSERT_EQ(windowWithTheKeys(), &old);
            putInState(*old.parentWidget(), state);

            way.run(ui);
            activateAfterDialogs(*main);
            ASSERT_EQ(main->editorWindows().size(), 2);
            const EstimateEditor* made = main->editorWindows().last();
            EXPECT_EQ(activeCaption(*main), captionOf(made));
            EXPECT_EQ(captionOf(windowWithTheKeys()), captionOf(made));
            press(Qt::Key_Return);
            EXPECT_FALSE(old.document().lines().isEditing()) << "Enter went to the old estimate";
            EXPECT_EQ(activeCaption(*main), captionOf(made));

            press(Qt::Key_Escape);
            press(Qt::CTRL | Qt::Key_F6);
            EXPECT_EQ(activeCaption(*main), captionOf(&old));
            if (state != OldWindow::Minimised)
                EXPECT_TRUE(detailGrid(old).hasFocus()) << "the old window came back without keys";
            for (EstimateEditor* window : main->editorWindows())
                window->document().setModified(false);
        }
    QDir::setCurrent(current);
}

// New estimates open inside the frame's area, a frame too small for a whole window as a large
// one: each window whole where it fits, else with its caption's top-left corner in sight.
TEST_F(MainWindowTest, NewEstimateWindowsOpenInsideTheArea)
{
    for (const QSize frame : {QSize(640, 420), QSize(1100, 760)}) {
        SCOPED_TRACE(frame.width());
        rova::test::UiScript ui;
        auto main = showMain();
        main->resize(frame);
        QApplication::setActiveWindow(main.get());
        QCoreApplication::processEvents();
        const QMdiArea& area = *main->findChild<QMdiArea*>(u"MdiArea"_s);
        for (int n = 0; n < 6; ++n) {
            press(Qt::CTRL | Qt::Key_N);
            const QRect window = main->editorWindows().last()->parentWidget()->geometry();
            const QSize room = area.viewport()->size();
            EXPECT_GE(window.left(), 0) << n;
            EXPECT_GE(window.top(), 0) << n;
            if (window.width() <= room.width())
                EXPECT_LE(window.right(), room.width() - 1) << n;
            if (window.height() <= room.height())
                EXPECT_LE(window.bottom(), room.height() - 1) << n;
        }
        for (EstimateEditor* window : main->editorWindows())
            window->document().setModified(false);
    }
}

/// The window's page and the grid's current cell, which switching windows leaves alone.
struct WhereTheWindowWas {
    QString page;
    QModelIndex cell;
    bool operator==(const WhereTheWindowWas&) const = default;
};

WhereTheWindowWas whereIs(const EstimateEditor& window)
{
    return {currentPage(window), detailGrid(window).currentIndex()};
}

// Three estimates on 明細, each grid holding the keys: Ctrl+Tab and Ctrl+F6 go to the next
// window in the ｳｲﾝﾄﾞｳ menu's order (after the last, the first), Ctrl+Shift+Tab and
// Ctrl+Shift+F6 to the one before; each window takes the keys where it had them, its page and
// its grid's cell as they were (the page tabs' own Ctrl+Tab and the grid's Tab see nothing).
TEST_F(MainWindowTest, CtrlTabAndCtrlF6GoToTheNextWindowCtrlShiftTabToTheOneBefore)
{
    rova::test::UiScript ui;
    auto main = showMain();
    QApplication::setActiveWindow(main.get());
    QList<EstimateEditor*> windows;
    for (int n = 0; n < 3; ++n) {
        press(Qt::CTRL | Qt::Key_N);
        windows << main->activeEditor();
        press(Qt::Key_F11); // 明細, the grid takes the keys
        ASSERT_EQ(windowWithTheKeys(), windows.last());
    }
    QList<WhereTheWindowWas> before;
    for (const EstimateEditor* window : windows)
        before << whereIs(*window);

    const std::pair<QKeyCombination, int> steps[] = {
        {Qt::CTRL | Qt::Key_Tab, 0},
        {Qt::CTRL | Qt::Key_F6, 1},
        {Qt::CTRL | Qt::Key_Tab, 2},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 0}, // Shift+Tab as the keyboard sends it
        {Qt::CTRL | Qt::SHIFT | Qt::Key_F6, 2},
    };
    for (const auto& [keys, next] : steps) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        press(keys);
        EXPECT_EQ(activeCaption(*main), captionOf(windows[next]));
        EXPECT_EQ(windowWithTheKeys(), windows[next]);
        EXPECT_TRUE(detailGrid(*windows[next]).hasFocus());
    }
    for (qsizetype n = 0; n < windows.size(); ++n) {
        EXPECT_TRUE(whereIs(*windows[n]) == before[n]) << n;
        EXPECT_FALSE(windows[n]->document().lines().isEditing()) << n;
    }
}

/// Opens the ｳｲﾝﾄﾞｳ menu as a click on it does and gives its item texts after its own ones.
QStringList windowList(QMenu& menu)
{
    menu.popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QStringList items;
    bool listed = false;
    for (const QAction* item : menu.actions()) {
        if (listed && !item->isSeparator())
            items << item->text();
        listed = listed || item->objectName() == u"PreviousWindow"_s;
    }
    return items;
}

// The ｳｲﾝﾄﾞｳ menu numbers the first nine windows 1 to 9 in the order they opened (the key of
// the number chooses one) and lists the others after them; an "&" of a caption shows as it is.
TEST_F(MainWindowTest, TheWindowMenuNumbersItsWindowsOneToNine)
{
    rova::test::UiScript ui;
    auto main = showMain();
    QApplication::setActiveWindow(main.get());
    openSettled(*main, writeEstimate(u"図&面.qi6"_s));
    for (int n = 1; n <= 9; ++n)
        main->NewEstimate();
    auto& menu = rova::test::namedChild<QMenu>(*main->menuBar(), "Window1");
    QStringList expected{u"&1 図&&面"_s};
    for (int n = 1; n <= 8; ++n)
        expected << u"&%1 無題%2"_s.arg(n + 1).arg(n);
    expected << u"無題9"_s;
    EXPECT_EQ(windowList(menu), expected);

    QTest::keyClick(&menu, Qt::Key_2);
    QCoreApplication::processEvents();
    EXPECT_EQ(activeCaption(*main), "無題1");
    EXPECT_FALSE(menu.isVisible());
    for (EstimateEditor* window : main->editorWindows())
        window->document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
