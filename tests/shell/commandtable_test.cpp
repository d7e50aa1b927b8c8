/*
 * Tests the main window's command table as MainWindow::commandListing reports it: each command's
 * scoped id, caption, enabled state and whether triggering it does anything. kCommands fixes the
 * expected order, captions and enabling with and without an estimate open. listing and
 * expectedListing render both as tab-separated text, so a single EXPECT_EQ shows every row that
 * differs. Further tests require that every enabled command works, that ids shared with an
 * estimate window stay apart under "main." and "editor.", and that commands for an estimate do
 * nothing without one. They also drive hierarchy moves, input mode and page changes through
 * actions and keys, render screenshots and open print-text masters.
 */
#include "support/mainwindowfixture.h"

#include "documents/estimatedocument.h"

#include "model/schema/fieldnames.h"
#include "support/namedchild.h"
#include "support/screenshot.h"
#include "support/uiscript.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace rova::editor::test {
namespace {

/// Every command of the main window in the order of its place (menus, then tool bars), with
/// its caption and whether it is enabled with no estimate and with one estimate open.
struct ExpectedCommand {
    // The bare id; the listing prefixes it with "main.".
    const char* id;
    const char* caption;
    // Enabled state with no estimate window open.
    bool withoutEstimate;
    // Enabled state with one new or opened estimate; false in both columns means disabled even
    // then.
    bool withEstimate;
};

// Rows in listing order, menus first, then tool bar buttons. A row false without an estimate but
// true with one marks a command that acts on the estimate window, which the test at the forwarding
// loop relies on.
const ExpectedCommand kCommands[] = {
    {"New1", "新規作成(&N)", true, true},
    {"Open1", "開く(&O)...", true, true},
    {"Open2", "一覧表で開く(&I)...", true, true},
    {"Exit1", "終了(&X)", true, true},
    {"MnHin", "品名編集(&H)", true, true},
    {"MnHme", "分類登録(&B)", true, true},
    {"MnHik", "品名ﾏｽﾀ管理(&M)", true, true},
    {"MnHsy", "品種登録(&S)", true, true},
    {"KI1", "品名ﾃｷｽﾄﾌｧｲﾙ入力(&I)...", true, true},
    {"K14", "品名ﾃｷｽﾄﾌｧｲﾙ出力(&O)...", true, true},
    {"N15", "建設物価ﾌｧｲﾙ入力(&K)...", true, true},
    {"L1", "積算資材単価ﾌｧｲﾙ入力(&L)...", true, true},
    {"K8", "提出先(&C)", true, true},
    {"K9", "備考(&B)", true, true},
    {"K10", "工事項目名(&K)", true, true},
    {"K11", "単位(&T)", true, true},
    {"K12", "担当者(&P)", true, true},
    {"K13", "複合単価式(&F)", true, true},
    {"K15", "計算式(&D)", true, true},
    {"K2", "条件名(&J)", true, true},
    {"KM1", "明細印刷ﾍｯﾀﾞ(&A)", true, true},
    {"MnHsy2", "品種(&S)", true, true},
    {"MnHat", "発注先(&H)", true, true},
    {"MnSya", "自社名(&M)", true, true},
    {"MnTaniKB", "建設物価単位(&G)", true, true},
    {"N18", "明細備考(&N)", true, true},
    {"Minit1", "初期設定(&I)...", true, true},
    {"MnList9", "提出先(&C)", true, true},
    {"MnList6", "備考(&B)", true, true},
    {"MnList7", "工事項目名(&K)", true, true},
    {"MnList8", "単位(&T)", true, true},
    {"MnList5", "担当者(&P)", true, true},
    {"MnList10", "複合単価式(&F)", true, true},
    {"MnList11", "計算式(&D)", true, true},
    {"MnList12", "条件名(&J)", true, true},
    {"MnList14", "明細印刷ﾍｯﾀﾞ(&A)", true, true},
    {"MnList16", "発注先(&N)", true, true},
    {"MnList17", "自社名(&M)", true, true},
    {"MnList19", "グループ名(&O)", true, true},
    {"MnList13", "品種(&S)", true, true},
    {"K3", "品名ﾏｽﾀ(&H)", true, true},
    {"MnList15", "ｾｯﾄ品番(&E)", true, true},
    {"MnList18", "分類(&I)", true, true},
    {"MnLstGen", "原価明細表(&G)", false, true},
    {"MnLstZai", "材料集計表(&Z)", false, true},
    {"MnLstHat", "発注書(&L)", false, false},
    {"SBStnd", "標準のﾎﾞﾀﾝ(&S)", true, true},
    {"SBKai", "階層移動(&K)", true, true},
    {"SBHani", "範囲処理(&C)", true, true},
    {"SBTan", "単価・原価処理(&T)", true, true},
    {"SBToku", "特殊行(&G)", true, true},
    {"MnShowCap", "ﾎﾞﾀﾝの文字(&M)", true, true},
    {"MnStatus", "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", true, true},
    {"MnTree", "工事階層(&K)", false, true},
    {"MnAutoG", "ｶﾞｲﾄﾞ自動表示(&A)", true, true},
    {"MIGide1", "ｺｰﾄﾞｶﾞｲﾄﾞ 表示(&G)", true, true},
    {"MIGide2", "材料ｶﾞｲﾄﾞ 表示(&Z)", true, true},
    {"MnImage", "明細の画像(&G)", false, false},
    {"MnInit", "標準に戻す(&I)", true, true},
    {"Cascade1", "重ねて表示(&C)", true, true},
    {"Tile1", "並べて表示(&T)", true, true},
    {"ArrangeAll1", "ｱｲｺﾝの整列(&A)", true, true},
    {"NextWindow", "次のｳｲﾝﾄﾞｳ(&N)", false, true},
    {"PreviousWindow", "前のｳｲﾝﾄﾞｳ(&P)", false, true},
    {"N2", "ﾚﾎﾟｰﾄ ｴﾃﾞｨﾀ(&R)", true, true},
    {"K1", "ﾏｽﾀ変換(&M)", true, true},
    {"A1", "ﾏｽﾀ一括変換(&A)...", true, true},
    {"F1", "見積書一括変換(&F)...", true, true},
    {"S1", "作業ﾌｫﾙﾀﾞ修復(&S)", true, true},
    {"B1", "ﾊﾞｯｸｱｯﾌﾟﾌｧｲﾙから復元(&B)...", true, true},
    {"MnMIndex1", "ﾏｽﾀ ｲﾝﾃﾞｯｸｽﾌｧｲﾙ修復(&I)", true, true},
    {"C1", "全ﾏｽﾀﾌｧｲﾙのｺﾋﾟｰ(&C)", true, true},
    {"KEN1", "KEN", false, false},
    {"KBN1", "KBN", false, false},
    {"MEI1", "MEI", false, false},
    {"WKen1", "WKen", false, false},
    {"GRD1", "GRD", false, false},
    {"N19", "材料集計ｸﾞﾘｯﾄﾞ非表示", false, false},
    {"N21", "材料ガイドテキスト変更", false, false},
    {"N22", "プリンタ表示", false, false},
    {"SearchforHelpOn1", "ﾄﾋﾟｯｸの検索(&H)", true, true},
    {"N16", "ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ(&S)", true, true},
    {"About1", "ﾊﾞｰｼﾞｮﾝ情報(&A)", true, true},
    {"SpBtn3", "新規", true, true},
    {"SpBtn4", "開く", true, true},
    {"SpHyo", "一覧で開く", true, true},
    {"SpSave", "上書き保存", false, true},
    {"SpMail", "ﾒｰﾙ送信", false, true},
    {"SpPrt", "印刷", false, true},
    {"SpUekai", "上の階層へ", false, false},
    {"SpSitakai", "下の階層へ", false, false},
    {"SpHaba", "横幅を最大", false, true},
    {"SpTree", "工事階層", false, true},
    {"SpKin", "金額表示", false, true},
    {"SpKinSet", "金額設定", false, false},
    {"SpSai", "再計算", false, true},
    {"SpDEdit", "入力切換", false, true},
    {"SpPEdit", "明細詳細", false, false},
    {"SpFuku", "複合単価", false, true},
    {"SpFuEdit", "複合修正", false, true},
    {"SpAuto", "ｵｰﾄﾏｽﾀ", true, true},
    {"SpSort", "ｿｰﾄ", false, false},
    {"SpTanHen", "単価変換", false, false},
    {"SpGenHen", "原価変換", false, false},
    {"SpSuHen", "数量変換", false, false},
    {"SpMSuHen", "見積数変換", false, false},
    {"SpGSuHen", "原価数変換", false, false},
    {"SpKakeHen", "歩掛変換", false, false},
    {"SpBtn24", "雑材率１", false, false},
    {"SpBtn25", "雑材率２", false, false},
    {"SpBtn21", "労務費", false, false},
    {"SpBtn22", "合計×％", false, false},
    {"SpBtn23", "範囲×％", false, false},
    {"SpKinP", "金額×％", false, false},
    {"SpTanP", "単価×％", false, false},
    {"SpGenP", "原価×％", false, false},
    {"SpTeiP", "定価×％", false, false},
    {"SpKakeP", "歩掛×％", false, false},
    {"SpTMoji", "単価文字", false, false},
    {"SpSum", "小計行", false, false},
    {"SpZei", "消費税行", false, false},
    {"SpRem", "注釈行", false, false},
    {"SpNyu", "入金行", false, false},
    {"SBKake1", "歩掛切換", false, false},
};

/// The main window's own commands as the listing shows them.
std::string listing(const shell::MainWindow& main)
{
    std::string text;
    for (const controls::CommandEntry& entry : main.commandListing()) {
        // Entries of the estimate window's menus are left out; only the main window's own commands
        // count.
        if (!entry.id.startsWith(QLatin1String("main.")))
            continue;
        // One line per command, for example "main.New1\t新規作成(&N)\ton\n".
        text += entry.id.toStdString() + '\t' + entry.caption.toStdString()
            + (entry.enabled ? "\ton" : "\toff") + '\n';
    }
    return text;
}

std::string expectedListing(bool estimateOpen)
{
    std::string text;
    for (const ExpectedCommand& command : kCommands) {
        // Picks the column matching whether an estimate is open.
        const bool enabled = estimateOpen ? command.withEstimate : command.withoutEstimate;
        text += "main." + std::string(command.id) + '\t' + command.caption
            + (enabled ? "\ton" : "\toff") + '\n';
    }
    return text;
}

/// Commands that are enabled but would do nothing.
QStringList enabledWithoutAction(const shell::MainWindow& main)
{
    QStringList ids;
    for (const controls::CommandEntry& entry : main.commandListing()) {
        // Enabled but without work is exactly what the test below forbids.
        if (entry.enabled && !entry.works)
            ids << entry.id;
    }
    return ids;
}

TEST_F(MainWindowTest, ListsEveryCommandWithItsCaptionAndEnabledState)
{
    rova::test::UiScript ui;
    auto main = showMain();
    EXPECT_EQ(listing(*main), expectedListing(false));
    // Opens a new estimate window, which turns on the commands that need one.
    main->NewEstimate();
    EXPECT_EQ(listing(*main), expectedListing(true));
    // Cleared so that closing does not ask to save, which would be a box with no answer queued.
    main->activeEditor()->document().setModified(false);
    // Closing the subwindow must bring back the states with no estimate.
    ASSERT_TRUE(main->activeEditor()->parentWidget()->close());
    EXPECT_EQ(listing(*main), expectedListing(false));
}

TEST_F(MainWindowTest, ACommandEitherWorksOrIsDisabled)
{
    // The estimate has work items 0 and 12, and one of its lines leads down to 12, so a lower
    // level exists to move to.
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines = {testLine(0, 1, 12, "1", "0"), testLine(12, 1, 6001, "2", "100")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    const QString file = writeEstimate(QStringLiteral("階層.qi6"), content);
    rova::test::UiScript ui;
    auto main = showMain();
    EXPECT_EQ(enabledWithoutAction(*main), QStringList{});
    // The guide toggle is triggered twice, back to its first state, because the guides' own items
    // may become enabled on the way.
    main->command(QStringLiteral("MnAutoG"))->trigger(); // the guides' own items may enable
    main->command(QStringLiteral("MnAutoG"))->trigger();
    EXPECT_EQ(enabledWithoutAction(*main), QStringList{});

    main->OpenEstimateFile(file);
    ASSERT_TRUE(main->activeEditor());
    EXPECT_EQ(enabledWithoutAction(*main), QStringList{});
    // A work item below the top level is shown: 上の階層へ may enable.
    QTreeWidgetItem* top = workItemTree(*main->activeEditor()).topLevelItem(0);
    ASSERT_TRUE(top && top->childCount() > 0);
    // Selecting a child of the top item shows a work item below the top level.
    workItemTree(*main->activeEditor()).setCurrentItem(top->child(0));
    EXPECT_GT(main->activeEditor()->editState().shownWorkItem, 0);
    EXPECT_EQ(enabledWithoutAction(*main), QStringList{});
    // Every command of the main window and of the window's menus works.
    QStringList withoutWork;
    // This checks every entry, enabled or not, the editor's menus included.
    for (const controls::CommandEntry& entry : main->commandListing()) {
        if (!entry.works)
            withoutWork << entry.id;
    }
    EXPECT_EQ(withoutWork, QStringList{});
}

// The main window's and an estimate window's commands of one design name are told apart by
// their window; each action keeps the bare name.
TEST_F(MainWindowTest, ClashingIdsAreScopedByTheirWindow)
{
    rova::test::UiScript ui;
    auto main = showMain();
    main->NewEstimate();
    EstimateEditor& window = *main->activeEditor();
    // Captions are keyed by the scoped id, so "main.K11" and "editor.K11" are separate entries.
    QHash<QString, QString> captions;
    for (const controls::CommandEntry& entry : main->commandListing())
        captions.insert(entry.id, entry.caption);
    const struct {
        const char* id;
        const char* mainCaption;
        const char* editorCaption;
    } clashes[] = {{"K11", "単位(&T)", "再計算(&R)"}, {"K2", "条件名(&J)", "表紙(&H)"},
        {"A1", "ﾏｽﾀ一括変換(&A)...", "全て印刷する(&A)"},
        {"N15", "建設物価ﾌｧｲﾙ入力(&K)...", "ﾚﾎﾟｰﾄﾌｧｲﾙを展開(&R)..."},
        {"N16", "ｻﾎﾟｰﾄ　ﾎｰﾑﾍﾟｰｼﾞ(&S)", "ｴｸｾﾙﾌｧｲﾙ出力(&F)..."}, {"New1", "新規作成(&N)", "新規作成(&N)"}};
    for (const auto& clash : clashes) {
        const QString id = QString::fromLatin1(clash.id);
        SCOPED_TRACE(clash.id);
        EXPECT_EQ(captions.value("main." + id), QString::fromUtf8(clash.mainCaption));
        EXPECT_EQ(captions.value("editor." + id), QString::fromUtf8(clash.editorCaption));
        QAction* own = main->command(id);
        QAction* windows = nullptr;
        // Keeps the last action of that name found anywhere under the estimate window.
        for (QAction* action : window.findChildren<QAction*>(id))
            windows = action;
        ASSERT_TRUE(own && windows);
        // Two distinct actions that both keep the bare id as their object name.
        EXPECT_NE(own, windows);
        EXPECT_EQ(own->objectName(), id);
        EXPECT_EQ(windows->objectName(), id);
        EXPECT_EQ(windows->text(), QString::fromUtf8(clash.editorCaption));
    }
    EXPECT_TRUE(captions.contains(QStringLiteral("main.K1"))) << "ﾏｽﾀ変換";
    // Cleared so the window closes without asking to save when the fixture ends.
    window.document().setModified(false);
}

// With no estimate window, every command that works on one is disabled, and its action,
// were it triggered anyway, opens nothing and changes nothing.
TEST_F(MainWindowTest, CommandsForTheEstimateDoNothingWithoutOne)
{
    rova::test::UiScript ui;
    auto main = showMain();
    int forwarding = 0;
    for (const ExpectedCommand& command : kCommands) {
        // Keeps only commands that are disabled without an estimate but enabled with one.
        if (command.withoutEstimate || !command.withEstimate)
            continue;
        ++forwarding;
        QAction* action = main->command(QString::fromLatin1(command.id));
        EXPECT_FALSE(action->isEnabled()) << command.id;
        // Emitted directly, since QAction::trigger() does nothing on a disabled action, and the
        // aim is to see the connected handler itself do nothing.
        emit action->triggered(false);
    }
    // Makes sure the filter above matched a real set of commands.
    EXPECT_GT(forwarding, 10);
    // No dialog, box or editor window may have appeared.
    EXPECT_TRUE(ui.dialogs().shown().isEmpty());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(main->editorWindows().isEmpty());
}

TEST_F(MainWindowTest, HierarchyInputModeAndPageCommandsWork)
{
    formats::EstimateContent content = formats::sampleEstimate({0, 1, 0, 0, 0, 8, 0});
    content.lines = {testLine(0, 1, 12, "1", "0"), testLine(12, 1, 6001, "2", "100")};
    content.workItems = {testWorkItem(0), testWorkItem(12)};
    rova::test::UiScript ui;
    auto main = showMain();
    main->OpenEstimateFile(writeEstimate(QStringLiteral("階層.qi6"), content));
    EstimateEditor& window = *main->activeEditor();
    const auto trigger = [&main](const char* id) {
        QAction* action = main->command(QString::fromLatin1(id));
        // Each command triggered here must be enabled at that point.
        EXPECT_TRUE(action->isEnabled()) << id;
        action->trigger();
    };
    const auto item = [&window](const char* id) -> QAction& {
        // Finds the estimate window's own action by name, as against the main window's command.
        return rova::test::namedChild<QAction>(window, id);
    };
    // The menu items' keys, pressed where the focus is.
    QApplication::setActiveWindow(main.get());
    window.setFocus();
    const auto press = [](QKeyCombination keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
        // Lets the state changes the key causes run before the checks.
        QCoreApplication::processEvents();
    };

    press(Qt::Key_F11); // 明細
    EXPECT_EQ(currentPage(window), QStringLiteral("Tbs2"));
    // Work item 0 is the top level, so moving up is disabled.
    EXPECT_FALSE(main->command(QStringLiteral("SpUekai"))->isEnabled()) << "at the top";
    trigger("SpSitakai"); // the current line refers to work item 12
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    trigger("SpUekai");
    EXPECT_EQ(window.editState().shownWorkItem, 0);
    // After moving up, the current line is the one whose code 12 led down to the level just left.
    EXPECT_EQ(window.document().lines().field(fld::fHinCD).asString(), QStringLiteral("12"));
    press(Qt::CTRL | Qt::Key_D); // 下の階層へ
    EXPECT_EQ(window.editState().shownWorkItem, 12);
    press(Qt::CTRL | Qt::Key_U); // 上の階層へ
    EXPECT_EQ(window.editState().shownWorkItem, 0);

    // 入力切換 switches 表形式で入力; switching off while a line is edited is refused.
    trigger("SpDEdit");
    EXPECT_TRUE(window.tableInput());
    EXPECT_TRUE(main->command(QStringLiteral("SpDEdit"))->isChecked());
    // Turning table input on starts an edit of the current line, and that edit disables SpDEdit.
    EXPECT_TRUE(window.document().lines().isEditing()) << "the current line is being edited";
    EXPECT_FALSE(main->command(QStringLiteral("SpDEdit"))->isEnabled());
    // The editor's own menu item is triggered past the disabled button; its rule still refuses,
    // and without a box.
    item("MnDEdit").trigger(); // its rule refuses while the line is edited
    EXPECT_TRUE(window.tableInput());
    EXPECT_TRUE(ui.messages().empty());
    // Cancelling the edit enables the switch again.
    window.document().lines().cancel();
    trigger("SpDEdit");
    EXPECT_FALSE(window.tableInput());
    EXPECT_FALSE(window.editState().cellEditActive);

    press(Qt::Key_F10); // 表紙
    EXPECT_EQ(currentPage(window), QStringLiteral("Tbs1"));
    // Entering 材料集計 opens FrmJyou, so its rejection is scripted before the key is pressed.
    ui.dialogs().reject(QStringLiteral("FrmJyou")); // the totals' conditions on entering
    press(Qt::Key_F12); // 材料集計
    EXPECT_EQ(currentPage(window), QStringLiteral("Tbs4"));
    EXPECT_FALSE(main->command(QStringLiteral("SpSitakai"))->isEnabled()) << "not on 明細";
    window.document().setModified(false);
}

// Renders the frame, then each menu of its bar as it opens.
void renderWithMenus(shell::MainWindow& main, const QString& name)
{
    // A normal window state lets the resize take effect, so every picture has the same frame size.
    main.setWindowState(Qt::WindowNoState);
    main.resize(1180, 720);
    rova::test::screenshotIfAsked(main, name);
    for (QAction* entry : main.menuBar()->actions()) {
        if (QMenu* menu = entry->menu()) {
            // Each menu is opened for its picture and hidden before the next one opens.
            menu->popup(QPoint(0, 0));
            rova::test::screenshotIfAsked(*menu, name + QStringLiteral("-") + menu->objectName());
            menu->hide();
        }
    }
}

TEST_F(MainWindowTest, RendersWithAndWithoutAnEstimate)
{
    rova::test::UiScript ui;
    auto main = showMain();
    renderWithMenus(*main, QStringLiteral("frame-empty"));
    main->NewEstimate();
    renderWithMenus(*main, QStringLiteral("frame-estimate"));
    main->activeEditor()->document().setModified(false);
}

TEST_F(MainWindowTest, TheMasterMenuOpensThePrintTextMastersForMaintenance)
{
    rova::test::UiScript ui;
    auto main = showMain();
    QStringList titles;
    for (const char* form : {"FrmJMei", "FrmPrh"})
        ui.dialogs().on(QString::fromLatin1(form), [&](QDialog& d) {
            titles << d.windowTitle();
            return int(QDialog::Rejected);
        });
    main->command(QStringLiteral("K2"))->trigger();
    main->command(QStringLiteral("KM1"))->trigger();
    // The order of the titles shows that K2 opened FrmJMei and KM1 opened FrmPrh.
    EXPECT_EQ(
        titles, (QStringList{QStringLiteral("条件名設定"), QStringLiteral("明細印刷ﾍｯﾀﾞ設定")}));
}

} // namespace
} // namespace rova::editor::test
