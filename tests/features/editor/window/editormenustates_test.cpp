// The estimate window's menu states against its states, as a table: first the rules over
// plain state values, then a real window driven into those states, whose menus must show
// what the rules say.

#include "features/editor/window/editorcommandlist.h"
#include "model/schema/fieldnames.h"
#include "support/mainwindowfixture.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "platform/db/table.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSet>
#include <QTest>

namespace rova::editor::test {
namespace {

using State = EditorMenuState;

// Checks which commands of the estimate window are disabled or checked in each window state. It
// does this first as pure rules over hand-built EditorMenuState values, then in a real window
// driven into those states. disabledBy evaluates each command's enabledWhen from
// editorCommandList. inListOrder sorts each table row into the same list order, so rows can be
// written as group lists plus extras. The state builders stack, each copying an earlier one and
// changing a few fields. The real-window tests then check that the merged menus and popups show
// what the rules say.
const QStringList kEdit{"Undo1", "Cut1", "Copy1", "Paste1", "Delete1", "SelectAll1"};
const QStringList kRanges{"MnHani", "SMnSort1", "MnTanHen", "MnGenHen", "MnSuHen", "MnMSuHen",
    "MnGSuHen", "MnKakeHen", "MnEdHat"};
const QStringList kPrices{"MnTan", "MnZai1", "MnZai2", "MnRoum", "MnKei", "MnHaniP", "MnSelFuku",
    "MnKinP", "MnTanP", "MnGenP", "MnTeiP", "MnKakeP", "MnTMoji"};
const QStringList kSpecialLines{"MnToksyu", "MnSyou", "MnZei", "MnRem", "MnNyu"};
/// What needs the detail page whatever else holds.
const QStringList kDetailOnly{"MnInpMei", "MnUeKai", "MnSitaKai", "MnMEdit", "MnTou", "MnURL1",
    "MnHSet", "MnLayout", "MnPEdit2", "MnPrtYes", "MnPrtNo", "MnKin", "MnKake", "MnHani2"};

/// The ids whose rule says no in `state`, in the order of the list.
QStringList disabledBy(const State& state)
{
    QStringList ids;
    // A command with no enabledWhen is never listed, since it has no rule that can refuse it.
    for (const EditorCommand& command : editorCommandList({})) {
        if (command.enabledWhen && !command.enabledWhen(state))
            ids << command.id;
    }
    return ids;
}

/// `ids` in the order of the command list (so that a row can be written by groups).
QStringList inListOrder(const QStringList& ids)
{
    QStringList ordered;
    for (const EditorCommand& command : editorCommandList({})) {
        if (ids.contains(command.id))
            ordered << command.id;
    }
    // Comparing against the count of distinct ids catches a misspelt id in a row, which would
    // otherwise silently drop out of ordered. A duplicate in ids counts once.
    EXPECT_EQ(ordered.size(), QSet<QString>(ids.begin(), ids.end()).size()) << "unknown ids";
    return ordered;
}

State coverPage()
{
    // page is left at its default, which the real window's cover page also reports as
    // State::Page::Cover.
    State s;
    s.hasLines = true;
    s.code = 6001;
    s.lineNo = 1;
    return s;
}

/// An item line at the top level, line mode, the grid focused in the code column.
State itemLine()
{
    State s = coverPage();
    s.page = State::Page::Details;
    s.column = QString::fromLatin1(fld::fHinCD);
    s.gridFocused = true;
    s.edit.target = EditTarget::Lines;
    s.edit.currentLineNo = 1;
    return s;
}

State lineEdited()
{
    State s = itemLine();
    // browsing false is what marks a line as being edited; the price column stands in for where
    // the edit happens.
    s.browsing = false;
    s.column = QString::fromLatin1(fld::fMTan);
    return s;
}

State tableInput()
{
    State s = itemLine();
    s.switches.tableInput = true;
    // Table input switches the edit target from whole lines to cells, and the clipboard holds text
    // so Paste1 can be judged.
    s.edit.target = EditTarget::Cells;
    s.edit.clipboardText = true;
    return s;
}

State cellEdited()
{
    State s = tableInput();
    s.browsing = false;
    s.edit.cellEditorOpen = true;
    s.edit.cellSelected = true;
    return s;
}

State materialTotals()
{
    State s = coverPage();
    // orderPrintable and materialPriceChangeable are set so the rows test the totals page with
    // those options on.
    s.page = State::Page::MaterialTotals;
    s.orderPrintable = true;
    s.materialPriceChangeable = true;
    return s;
}

State invoiceText()
{
    State s = coverPage();
    s.invoice = true;
    // Text target with a selection and clipboard text, so the edit commands have something to act
    // on in the invoice's text box.
    s.edit.target = EditTarget::Text;
    s.edit.textSelected = true;
    s.edit.clipboardText = true;
    return s;
}

/// A reference line of work item 12, undo ready, 複合単価一括修正 on, tax lines.
State belowTheTop()
{
    State s = itemLine();
    s.shownWorkItem = 12;
    s.code = 13;
    s.onReferenceLine = true;
    s.breakdownApplies = true;
    s.edit.undoSnapshot = true;
    s.switches.compoundEdit = true;
    s.taxMode = 2;
    return s;
}

TEST(EditorMenuRules, EveryCommandByWindowState)
{
    // These three are disabled in every row but the material totals one, so they appear to be
    // meant only for that page.
    const QStringList notTotals{"MnExp2", "MnExp3", "MnZaiTan"};
    const struct {
        const char* situation;
        State state;
        QStringList disabled;
    } rows[] = {
        {"cover page, browsing", coverPage(),
            notTotals + kEdit + kDetailOnly + kRanges + kPrices + kSpecialLines
                + QStringList{"MnKuri"}},
        {"detail page, line mode, an item line", itemLine(),
            notTotals + kPrices
                + QStringList{"Undo1", "Paste1", "MnUeKai", "MnSitaKai", "MnKuri", "MnLayout",
                    "MnPrtYes", "MnPrtNo", "MnZei", "MnNyu", "MnKake"}},
        {"line mode, a line being edited in its price", lineEdited(),
            notTotals + kSpecialLines
                + QStringList{"MnInpMei", "Undo1", "Paste1", "M1", "K6", "MnUeKai", "MnSitaKai",
                    "K11", "MnDEdit", "MnKuri", "MnLayout", "MnPrtYes", "MnPrtNo", "MnKin",
                    "MnKake", "MnHani2"}},
        {"表形式で入力, browsing", tableInput(),
            notTotals + kEdit + kPrices
                + QStringList{"MnUeKai", "MnSitaKai", "MnKuri", "MnLayout", "MnMEdit", "MnPEdit2",
                    "MnPrtYes", "MnPrtNo", "MnZei", "MnNyu", "MnKake", "MnHani2"}},
        {"表形式で入力, a cell being edited", cellEdited(),
            notTotals + kRanges + kPrices
                + QStringList{"MnInpMei", "Undo1", "M1", "K6", "MnUeKai", "MnSitaKai", "K11",
                    "MnDEdit", "MnKuri", "MnLayout", "MnMEdit", "MnPEdit2", "MnTou", "MnPrtYes",
                    "MnPrtNo", "MnZei", "MnNyu", "MnKin", "MnKake", "MnHani2"}},
        {"material totals page", materialTotals(),
            kEdit + kDetailOnly + kRanges + kPrices + kSpecialLines + QStringList{"MnKuri"}},
        {"an invoice, a text box with selected text", invoiceText(),
            notTotals + kDetailOnly + kRanges + kPrices + kSpecialLines
                + QStringList{"Undo1", "MnMeiPat"}},
        {"below the top, a reference line, 複合単価一括修正", belowTheTop(),
            notTotals + kPrices
                + QStringList{"Paste1", "MnKuri", "MnMEdit", "MnPEdit2", "MnTou", "MnMeiPat",
                    "MnNyu", "MnKake"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.situation);
        // Both sides are in command-list order, so a row's own order does not matter; only the
        // disabled set and unknown ids do.
        EXPECT_EQ(disabledBy(row.state), inListOrder(row.disabled));
    }
}

TEST(EditorMenuRules, ChecksFollowTheWindowsSwitches)
{
    State s = belowTheTop();
    // Any switch not named here takes its default member value, so compoundEdit set by belowTheTop
    // no longer carries over.
    s.switches = {.tableInput = true, .autoMaster = true, .compoundPrices = true, .pattern = 3};
    // kind 7 makes the current line a price-text line, which MnTMoji's check follows.
    s.kind = 7; // a price-text line
    s.breakdownPrinted = false;
    QStringList checked;
    for (const EditorCommand& command : editorCommandList({})) {
        if (command.checkedWhen && command.checkedWhen(s))
            checked << command.id;
    }
    // The expected list is in command-list order, the order in which the loop collects ids.
    EXPECT_EQ(checked, (QStringList{"MnDEdit", "MnAuto", "MnPrtNo", "MnPat3", "MnTMoji", "MnFuk"}));
}

// ---- a real window ----

/// Opens each menu the window merges and each popup; while it is open every action it shows
/// is enabled exactly as its rule says over the window's state.
void expectMenusShowTheRules(EstimateEditor& window)
{
    // The state is taken once, before any menu opens, and every action is compared with the rules
    // over that one state.
    const State state = window.menuState();
    QList<QMenu*> menus;
    for (const ui::GroupedMenu& merged : window.menusToMerge())
        menus << merged.menu;
    for (const char* popup : {"PopMn2", "PopMn3"})
        menus << window.findChild<QMenu*>(QString::fromLatin1(popup));
    for (QMenu* menu : menus) {
        SCOPED_TRACE(menu->objectName().toStdString());
        // Enabled states are checked while the menu is shown. The second real-window test shows
        // MnUeKai disabled while its menu is open and enabled again after it hides.
        menu->popup(QPoint(0, 0));
        for (const EditorCommand& command : editorCommandList({})) {
            const auto* submenu = window.findChild<QMenu*>(command.id);
            const QAction* action
                = submenu ? submenu->menuAction() : window.findChild<QAction*>(command.id);
            ASSERT_TRUE(action) << command.id.toStdString();
            // A command without enabledWhen must always be enabled.
            const bool rule = !command.enabledWhen || command.enabledWhen(state);
            EXPECT_EQ(action->isEnabled(), rule) << command.id.toStdString();
            if (command.checkedWhen) {
                EXPECT_EQ(action->isChecked(), command.checkedWhen(state))
                    << command.id.toStdString();
            }
        }
        menu->hide();
    }
}

formats::EstimateContent twoLevels()
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines = {testLine(0, 1, 6001, "2", "100"), testLine(0, 2, 12, "1", "0"),
        testLine(12, 1, 6002, "1", "50")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    return content;
}

/// Presses `keys` where the focus is in `window` (a popup shown before may have taken it).
void press(EstimateEditor& window, QKeyCombination keys)
{
    // The window is made active and, if nothing holds focus, given focus. The keys go to whatever
    // is focused, and processEvents lets the command finish before the next assertion.
    QApplication::setActiveWindow(window.window());
    if (!QApplication::focusWidget())
        window.setFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, TheMenusShowTheRulesInEachWindowState)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("状態.qi6"), twoLevels()));
    // Starts in line mode. SpDEdit turns table input off if the file opened with it on; triggering
    // it again later turns it back on.
    if (window.tableInput())
        main->command(QStringLiteral("SpDEdit"))->trigger();
    QApplication::setActiveWindow(main.get());
    window.setFocus();

    {
        SCOPED_TRACE("cover page");
        ASSERT_EQ(window.menuState().page, State::Page::Cover);
        expectMenusShowTheRules(window);
    }
    press(window, Qt::Key_F11); // 明細
    // F11 moves to the detail page, and the grid is focused explicitly so that menuState reports
    // grid focus.
    detailGrid(window).setFocus();
    {
        SCOPED_TRACE("detail page, line mode, browsing");
        const State state = window.menuState();
        ASSERT_TRUE(state.detailPage() && state.lineMode() && state.browsing);
        EXPECT_TRUE(window.commandAllowed(QStringLiteral("MnMEdit")));
        expectMenusShowTheRules(window);
    }
    // Ctrl+D goes down only from a reference line, so the current line is moved to the last line
    // first.
    window.document().lines().last(); // the reference to work item 12
    press(window, Qt::CTRL | Qt::Key_D); // 下の階層へ
    ASSERT_EQ(window.editState().shownWorkItem, 12);
    {
        SCOPED_TRACE("below the top");
        EXPECT_TRUE(window.menuState().breakdownApplies);
        expectMenusShowTheRules(window);
    }
    main->command(QStringLiteral("SpDEdit"))->trigger(); // 表形式で入力
    detailGrid(window).setFocus();
    {
        SCOPED_TRACE("table input");
        const State state = window.menuState();
        ASSERT_FALSE(state.lineMode());
        expectMenusShowTheRules(window);
    }
    // Typing into the focused cell starts an edit, which ends the browsing state checked below.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    {
        SCOPED_TRACE("table input, a line being edited");
        const State state = window.menuState();
        ASSERT_FALSE(state.browsing);
        EXPECT_FALSE(window.commandAllowed(QStringLiteral("K11")));
        expectMenusShowTheRules(window);
    }
    // The cell edit is cancelled before the header change so that the invoice state is tested
    // without a pending edit.
    window.document().lines().cancel();
    ui.answer(ui::MsgResult::Cancel); // keeps the condition names
    editHeader(window, fld::fPHyo, QStringLiteral("2")); // 請求書
    {
        SCOPED_TRACE("an invoice");
        ASSERT_TRUE(window.menuState().invoice);
        EXPECT_TRUE(window.commandAllowed(QStringLiteral("MnKuri")));
        expectMenusShowTheRules(window);
    }
    ui.dialogs().reject(QStringLiteral("FrmJyou")); // the totals' conditions on entering
    press(window, Qt::Key_F12); // 材料集計
    {
        SCOPED_TRACE("material totals page");
        ASSERT_EQ(window.menuState().page, State::Page::MaterialTotals);
        expectMenusShowTheRules(window);
    }
    // Leaves the document unmodified after the header edit made in this test.
    window.document().setModified(false);
}

// Between menus the shortcuts reach their commands; a command refused by its rule does
// nothing.
TEST_F(MainWindowTest, AShortcutRunsItsCommandOnlyWhenItsRuleHolds)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EstimateEditor& window
        = openSettled(*main, writeEstimate(QStringLiteral("鍵.qi6"), twoLevels()));
    QApplication::setActiveWindow(main.get());
    window.setFocus();
    QMenu* estimate = window.findChild<QMenu*>(QStringLiteral("MnMitumori"));
    // While the MnMitumori menu is open, MnUeKai follows its rule on the cover page and is
    // disabled. Once the menu hides, the action is enabled again, so the refusal below comes from
    // the rule check and not from a disabled action.
    estimate->popup(QPoint(0, 0));
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("MnUeKai"))->isEnabled());
    estimate->hide();
    EXPECT_TRUE(window.findChild<QAction*>(QStringLiteral("MnUeKai"))->isEnabled());
    // shownWorkItem staying 0 is the sign that Ctrl+U did nothing.
    press(window, Qt::CTRL | Qt::Key_U); // 上の階層へ on the cover page: refused
    EXPECT_EQ(window.editState().shownWorkItem, 0);
    press(window, Qt::Key_F11);
    window.document().lines().last();
    press(window, Qt::CTRL | Qt::Key_D);
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    // Below the top level the same Ctrl+U is allowed and returns to work item 0.
    press(window, Qt::CTRL | Qt::Key_U);
    EXPECT_EQ(window.editState().shownWorkItem, 0);
    window.document().setModified(false);
}

} // namespace
} // namespace rova::editor::test
