// The main window's own commands: files, the view of the frame, its child windows, and the
// buttons that reach them. The features register theirs.

#include "features/editor/window/estimateeditor.h"
#include "shell/mainwindow.h"

#include <QAction>

#include "documents/datamodule.h"
#include "features/editor/window/editorcommands.h"
#include "features/editor/window/estimateeditor.h"
#include "features/masters/estimatelistcommands.h"
#include "features/masters/itemsmastercommands.h"
#include "features/masters/itemtextcommands.h"
#include "features/masters/mastercommands.h"
#include "features/reports/reportcommands.h"
#include "platform/os/printers.h"
#include "shell/externalprograms.h"
#include "shell/helpcommands.h"
#include "shell/hiddenmaintenance.h"
#include "shell/maintenancecommands.h"
#include "shell/mainwindowlayout.h"
#include "shell/titlelistprinting.h"

namespace rova::shell {

using controls::Command;
using controls::CommandState;

// The frame's own commands go first, then each feature registers its own through a bundle of
// callbacks. Every callback that returns the data module reads the global documents::theDataModule
// each time it runs, not once at registration, so it sees whatever module exists when a command
// fires.
void MainWindow::registerCommands()
{
    registerFileCommands();
    registerViewCommands();
    registerWindowCommands();
    registerButtons();
    registerGuideCommands();
    // The active editor is looked up on each call, so editor commands act on whichever estimate
    // window is active at the time they run.
    editor::RegisterEditorCommands(*this, [this] { return activeEditor(); });
    reports::RegisterReportCommands(
        *this, [] { return documents::theDataModule; }, printer_, this);
    // When the items manager closes, its flag tells whether another items master was chosen;
    // followItemsManager passes it on to the material guide.
    masters::RegisterItemsMasterCommands(*this,
        {[this] { return this; }, [] { return documents::theDataModule; }, options_.registryFile,
            [this](bool masterSwitched) { followItemsManager(masterSwitched); }});
    // The master dialogs report the master kind they changed, and refreshCodeGuide reloads the
    // code guide only when that guide lists the same kind.
    masters::RegisterMasterCommands(*this,
        {[this] { return this; }, [] { return documents::theDataModule; }, options_.registryFile,
            [this](int kind) { refreshCodeGuide(kind); }});
    // The estimate list opens a chosen file by path and prints its title list with the frame's own
    // printer.
    masters::RegisterEstimateListCommands(*this,
        {[this] { return this; }, [] { return documents::theDataModule; },
            [this](const QString& path) { OpenEstimateFile(path); },
            [this](masters::EstimateListWindow& list) { printTitleList(list, printer_); }});
    masters::RegisterItemTextCommands(
        *this, {[this] { return this; }, [] { return documents::theDataModule; }});
    RegisterExternalPrograms(
        *this, {options_.programFolder, [this] { return close(); }});
    // The second callback tells maintenance whether any estimate window is still open.
    RegisterMaintenanceCommands(*this,
        {this, [this] { return !editorWindows().isEmpty(); },
            [] { return documents::theDataModule; }, [this] { return close(); }});
    RegisterHiddenMaintenance(*this,
        {this, [] { return documents::theDataModule; }, [this] { return activeEditor(); },
            [this] { return materialGuideWindow(); },
            [this] {
                // The printer is reported as its name plus its position in the system's printer
                // names; indexOf gives -1 when the name is not among them.
                const QString name = printer_.name();
                return std::pair{name, int(os::printerNames().indexOf(name))};
            }});
    RegisterHelpCommands(*this,
        {this, options_.programFolder, options_.registryFile, options_.showAbout});
}

// Shortcuts are given only to New, Open and Exit.
void MainWindow::registerFileCommands()
{
    addCommand({.id = "New1",
        .caption = "新規作成(&N)",
        .shortcut = Qt::CTRL | Qt::Key_N,
        .action = [this] { NewEstimate(); }});
    addCommand({.id = "Open1",
        .caption = "開く(&O)...",
        .shortcut = Qt::CTRL | Qt::Key_O,
        .action = [this] { openWithDialog(); }});
    addCommand(
        {.id = "Exit1", .caption = "終了(&X)", .shortcut = Qt::CTRL | Qt::Key_Q, .action = [this] {
             close();
         }});
    addCommand(
        {.id = "Minit1", .caption = "初期設定(&I)...", .action = [this] { editSettings(); }});
    // The command is enabled only while an estimate is open, as decided by the CommandState member
    // that refreshCommands evaluates.
    addCommand({.id = "MnLstGen",
        .caption = "原価明細表(&G)",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { printCostDetails(); }});
    addCommand({.id = "MnLstZai",
        .caption = "材料集計表(&Z)",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] {
            // Enabled states are updated only when the commands are refreshed, so the action
            // checks again that an editor is active before it prints.
            if (editor::EstimateEditor* editor = activeEditor())
                editor->printMaterialTotals();
        }});
    addCommand({.id = "MnLstHat",
        .caption = "発注書(&L)",
        .enabledWhen =
            [this](const CommandState&) {
                // This rule ignores the CommandState and asks the active editor directly whether a
                // purchase order can be printed.
                const editor::EstimateEditor* editor = activeEditor();
                return editor && editor->purchaseOrderPrintable();
            },
        .action =
            [this] {
                if (editor::EstimateEditor* editor = activeEditor()) {
                    // The editor's pending input is posted before the report is printed.
                    editor->postPendingInput();
                    printReport(*editor, '5');
                }
            }});
}

void MainWindow::registerViewCommands()
{
    // There are five captions, indexed by number - 1, so ToolBarLayout::kBandCount must not be
    // larger than five.
    const char* const barCaptions[]
        = {"標準のﾎﾞﾀﾝ(&S)", "階層移動(&K)", "範囲処理(&C)", "単価・原価処理(&T)", "特殊行(&G)"};
    for (int number = 1; number <= ToolBarLayout::kBandCount; ++number) {
        // Each band's show/hide item is a checkable command, checked from the start, whose id
        // comes from the layout table; toggleToolBar reads its new checked state.
        addCommand({.id = MainWindowLayout::toolBar(number).viewItem,
            .caption = barCaptions[number - 1],
            .action = [this, number] { toggleToolBar(number); },
            .checkable = true,
            .checked = true});
    }
    // Each checkable view command reads its own checked state after the toggle and passes it to
    // the setter, which sets the check again and applies it.
    addCommand({.id = "MnShowCap",
        .caption = "ﾎﾞﾀﾝの文字(&M)",
        .action = [this] { setCaptionsShown(isCommandChecked(QStringLiteral("MnShowCap"))); },
        .checkable = true});
    addCommand({.id = "MnStatus",
        .caption = "ｽﾃｰﾀｽ ﾊﾞｰ(&S)",
        .action = [this] { setStatusBarShown(isCommandChecked(QStringLiteral("MnStatus"))); },
        .checkable = true});
    addCommand({.id = "MnTree",
        .caption = "工事階層(&K)",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { setTreeShown(isCommandChecked(QStringLiteral("MnTree"))); },
        .checkable = true});
    // The code guides' own commands follow (their rules ask whether guides show automatically).
    addCommand({.id = "MnAutoG",
        .caption = "ｶﾞｲﾄﾞ自動表示(&A)",
        .action = [this] { automaticGuidesToggled(); },
        .checkable = true});
    // Restores the standard band layout and the guides' defaults through restoreStandardLayout.
    addCommand({.id = "MnInit", .caption = "標準に戻す(&I)", .action = [this] {
                    restoreStandardLayout();
                }});
}

void MainWindow::registerWindowCommands()
{
    // The window-arrangement commands have no enable rule, so they stay enabled even with no child
    // window open.
    addCommand({.id = "Cascade1", .caption = "重ねて表示(&C)", .action = [this] { cascade(); }});
    addCommand({.id = "Tile1", .caption = "並べて表示(&T)", .action = [this] { tile(); }});
    addCommand(
        {.id = "ArrangeAll1", .caption = "ｱｲｺﾝの整列(&A)", .action = [this] { arrangeIcons(); }});
    // The desktop's keys between the windows of one program; the frame takes them before the
    // window's page tabs (their own Ctrl+Tab) and the grid (Tab) see them.
    addCommand({.id = "NextWindow",
        .caption = "次のｳｲﾝﾄﾞｳ(&N)",
        .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Tab),
        .otherShortcut = QKeySequence(Qt::CTRL | Qt::Key_F6),
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { activateNextChild(); }});
    // Moves through the child windows in the opposite direction to NextWindow, with a second
    // shortcut on Ctrl+Shift+F6.
    addCommand({.id = "PreviousWindow",
        .caption = "前のｳｲﾝﾄﾞｳ(&P)",
        .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
        .otherShortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { activatePreviousChild(); }});
}

bool MainWindow::ShowPrinterDialog()
{
    // The frame's printer shows the dialog and returns its result.
    return printer_.ShowPrinterDialog();
}

// A tool button that stands for an item of the active editor's own menu clicks that item.
void MainWindow::triggerEditorItem(const QString& name)
{
    // Nothing happens when no editor is active, when no QAction child has that object name, or
    // when that item is disabled.
    if (editor::EstimateEditor* editor = activeEditor())
        if (auto* item = editor->findChild<QAction*>(name); item && item->isEnabled())
            item->trigger();
}

// The tool buttons are commands of their own. Several of them repeat a menu command's action, such
// as SpBtn3 with New1 and SpBtn4 with Open1.
void MainWindow::registerButtons()
{
    addCommand({.id = "SpBtn3", .caption = "新規", .action = [this] { NewEstimate(); }});
    addCommand({.id = "SpBtn4", .caption = "開く", .action = [this] { openWithDialog(); }});
    addCommand({.id = "SpSave",
        .caption = "上書き保存",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { saveActiveEstimate(); }});
    // SpTree and MnTree both call setTreeShown, which checks both of them, so the menu item and
    // the button stay in step.
    addCommand({.id = "SpTree",
        .caption = "工事階層",
        .hint = "工事階層の表示",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { setTreeShown(isCommandChecked(QStringLiteral("SpTree"))); },
        .checkable = true});
    // ﾒｰﾙ送信 is the editor's 送信 (its rule decides whether the estimate goes).
    addCommand({.id = "SpMail",
        .caption = "ﾒｰﾙ送信",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { triggerEditorItem(QStringLiteral("Send1")); }});
    // The print button runs the editor's PrintSetup1 item rather than printing directly.
    addCommand({.id = "SpPrt",
        .caption = "印刷",
        .enabledWhen = &CommandState::estimateOpen,
        .action = [this] { triggerEditorItem(QStringLiteral("PrintSetup1")); }});
    // Unlike the other estimate buttons, ｵｰﾄﾏｽﾀ has no enable rule; with no active editor,
    // forwardToEditor does nothing and only the status text changes.
    addCommand({.id = "SpAuto",
        .caption = "ｵｰﾄﾏｽﾀ",
        .action = [this] { setAutoMasterShown(isCommandChecked(QStringLiteral("SpAuto"))); },
        .checkable = true});
}

} // namespace rova::shell
