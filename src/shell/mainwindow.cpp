/*
 * Builds the MDI main window and runs its start and shutdown. The constructor sets the looks,
 * creates the status panels and puts the lock-wait sign on panel 0. It registers and places every
 * command, throwing if any stays unplaced, then publishes itself as theMainWindow and calls
 * startUp. startUp reads the settings mirrors, installs key and mouse hooks that forward to the
 * focused estimate editor, moves the current folder to the estimates folder and reads the registry
 * options. The first show restores the tool-bar layout and opens an estimate named on the command
 * line. Closing runs shutDown under ui::guarded: every changed estimate is asked about, the
 * windows close one by one, and the undo snapshots, guides, layout values, old backups and query
 * tables are handled only after all windows are gone; an unfinished shutdown ignores the close
 * event.
 */
#include "shell/mainwindow.h"

#include "controls/recordgrid.h"
#include "documents/backuppurge.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatecopyfile.h"
#include "documents/estimatedocument.h"
#include "features/editor/guides/codeguidewindow.h"
#include "features/editor/guides/materialguidewindow.h"
#include "features/editor/window/estimateeditor.h"
#include "formats/undosnapshot.h"
#include "model/inikeys.h"
#include "model/schema/tablenames.h"
#include "platform/abort.h"
#include "platform/os/inifile.h"
#include "platform/os/registry.h"
#include "platform/os/shell.h"
#include "platform/ui/applicationhooks.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"
#include "platform/ui/statuspanels.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>

namespace rova::shell {

// Set at the end of the constructor; the destructor clears it only while it still points at that
// window.
MainWindow* theMainWindow = nullptr;
model::SettingsMirrors theSettingsMirrors;

namespace {

// The five status panels, in order; panel 0 carries the lock-wait sign, panels 0 and 1 are emptied
// when the last editor closes, and panel 3 shows the labour-factor slot.
const QList<int> kStatusPanelWidths{520, 320, 80, 200, 50};

bool isEstimateExtension(const QString& fileName)
{
    static const QStringList extensions{QStringLiteral(".qi6"), QStringLiteral(".qi5"),
        QStringLiteral(".qi4"), QStringLiteral(".qi3"), QStringLiteral(".qia"),
        QStringLiteral(".rov"), QStringLiteral(".qv4")};
    // Matches the end of the name case-insensitively, so "A.QI6" counts.
    for (const QString& extension : extensions) {
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

MainWindow::MainWindow(MainWindowOptions options, QWidget* parent)
    : ui::MdiFrame(parent)
    , options_(std::move(options))
    , documents_(documents::theDataModule, theSettingsMirrors, options_.iniFile)
    , commands_(*this, QStringLiteral("main"),
          [this]() -> const controls::CommandState& { return commandState_; },
          [this] { refreshCommands(); })
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("ロヴァ for Windows Ver.6"));
    setWindowState(Qt::WindowMaximized);
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    mdiArea().setBackground(palette().dark());
    createStatusPanels(kStatusPanelWidths);
    statusBar()->setObjectName(QStringLiteral("StBar1"));
    lockWaitSign_ = std::make_unique<LockWaitSign>(statusPanels().panel(0));
    registerCommands();
    buildMenus();
    buildToolBars();
    // Runs after the menus and tool bars are built, so a command placed in neither stops
    // construction with a logic_error listing the ids.
    if (const QStringList unplaced = commands_.unplaced(); !unplaced.isEmpty())
        throw std::logic_error("commands without a place: " + unplaced.join(u' ').toStdString());
    connect(this, &ui::MdiFrame::activeChildChanged, this,
        ui::guard([this](QWidget* child) { onActiveChildChanged(child); }));
    // Set before startUp, so code reached from startUp can already find the window through it.
    theMainWindow = this;
    startUp();
}

MainWindow::~MainWindow()
{
    // Editor windows go first, closed ones waiting for deletion too: their destruction closes
    // their documents (removing their rows) and may read the frame.
    for (QMdiSubWindow* window : mdiArea().findChildren<QMdiSubWindow*>())
        delete window;
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void MainWindow::startUp()
{
    readSettingsMirrors();
    installHooks();
    const QString estimates = os::IniFile(options_.iniFile)
                                  .readFolder(QString::fromLatin1(model::inikeys::kPathSection),
                                      QString::fromLatin1(model::inikeys::kEstimatesFolder));
    // An empty folder value leaves the current directory as it was.
    if (!estimates.isEmpty())
        QDir::setCurrent(estimates);
    DisableEstimateButtons();
    readRegistryOptions();
    ShowLabourFactorStatus();
    documents::EstimateCopyFile::removeLeftBehind(copyFolder());
}

void MainWindow::readSettingsMirrors()
{
    documents::ReadSettingsMirrors(theSettingsMirrors, options_.registryFile);
}

void MainWindow::readRegistryOptions()
{
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    // The registry defaults are off for AutoG and on for the status bar; SpDEdit is checked only
    // when TableInputDefault is 1.
    command(QStringLiteral("MnAutoG"))
        ->setChecked(registry.readBool(QStringLiteral("AutoG"), false));
    setStatusBarShown(registry.readBool(QStringLiteral("StBar"), true));
    command(QStringLiteral("SpDEdit"))->setChecked(theSettingsMirrors.TableInputDefault == 1);
    refreshCommands();
}

void MainWindow::installHooks()
{
    hooks_ = new ui::ApplicationHooks(this);
    // The active estimate window rewrites Enter and remembers the last key.
    hooks_->addKeyHook([this](QWidget& target, int& key, Qt::KeyboardModifiers) {
        // The key is passed by reference so the editor can rewrite it; without a focused editor
        // the key passes unchanged.
        if (editor::EstimateEditor* editor = focusedEditor())
            editor->handleApplicationKey(target, key);
    });
    hooks_->addMouseHook([this](QWidget&, const QMouseEvent&) {
        if (editor::EstimateEditor* editor = focusedEditor())
            editor->handleApplicationMouse();
    });
}

void MainWindow::labourFactorSlotChosen(int slot)
{
    // Slots outside 0 to 5 change nothing; slot 3, for example, writes "3" under KakeKu and shows
    // "歩掛 3".
    if (slot < 0 || slot > 5)
        return;
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    registry.writeString(QStringLiteral("KakeKu"), QString::number(slot));
    theSettingsMirrors.LabourFactorSlot = slot;
    ShowLabourFactorStatus();
}

void MainWindow::ShowLabourFactorStatus()
{
    const int slot = theSettingsMirrors.LabourFactorSlot;
    // Slot 0 shows "歩掛 選択" instead of a number.
    statusPanels().setText(
        3, slot == 0 ? QStringLiteral("歩掛 選択") : QStringLiteral("歩掛 %1").arg(slot));
}

bool MainWindow::isCommandChecked(const QString& name) const
{
    const QAction* action = command(name);
    return action && action->isChecked();
}

void MainWindow::setCommandChecked(const QString& name, bool checked)
{
    if (QAction* action = command(name))
        action->setChecked(checked);
}

void MainWindow::triggerCommand(const QString& name)
{
    // An unknown or disabled command is skipped without a message.
    if (QAction* action = command(name); action && action->isEnabled())
        action->trigger();
}

QList<editor::EstimateEditor*> MainWindow::editorWindows() const
{
    QList<editor::EstimateEditor*> windows;
    for (QWidget* child : childWindows()) {
        if (auto* window = qobject_cast<editor::EstimateEditor*>(child))
            windows.append(window);
    }
    return windows;
}

editor::EstimateEditor* MainWindow::activeEditor() const
{
    return activeEditor_;
}

// The active child when it is the active estimate window.
editor::EstimateEditor* MainWindow::focusedEditor() const
{
    auto* window = qobject_cast<editor::EstimateEditor*>(activeChild());
    // Null when the active child is not an editor, or is an editor other than activeEditor_, which
    // the QPointer also clears once that editor is deleted.
    return window && window == activeEditor_ ? window : nullptr;
}

bool MainWindow::isFrontWindow(const editor::EstimateEditor& editor) const
{
    return activeChild() == &editor;
}

void MainWindow::onActiveChildChanged(QWidget* child)
{
    // A child that is not an editor leaves activeEditor_ as it was, but the commands are still
    // refreshed.
    if (auto* window = qobject_cast<editor::EstimateEditor*>(child))
        activateEditor(*window);
    refreshCommands();
}

void MainWindow::showEvent(QShowEvent* event)
{
    ui::MdiFrame::showEvent(event);
    if (firstShowPending_)
        ui::guarded([this] { showFirstTime(); });
}

void MainWindow::showFirstTime()
{
    // Cleared first, so later show events never run this again, even if restoring the layout or
    // opening the file fails.
    firstShowPending_ = false;
    restoreToolBarLayout();
    openCommandLineEstimate();
}

void MainWindow::openCommandLineEstimate()
{
    const QStringList& arguments = options_.arguments;
    if (arguments.isEmpty() || !isEstimateExtension(arguments.first()))
        return;
    // A third argument of "1" selects command-line mode, e.g. {"a.qi6", "x", "1"}; fewer than
    // three arguments open the file ordinarily.
    const bool commandLineMode = arguments.size() >= 3 && arguments.at(2) == QLatin1String("1");
    OpenEstimateFile(arguments.first(),
        commandLineMode ? documents::OpenMode::CommandLine : documents::OpenMode::Ordinary);
}

void MainWindow::restoreToolBarLayout()
{
    const os::Registry registry(os::Registry::programSection, options_.registryFile);
    // When the stored value does not decode, the tool bars keep the layout they were built with.
    if (std::optional<ToolBarLayout> info
        = ToolBarLayout::decode(registry.readBinary(QStringLiteral("BarInfo"))))
        applyToolBarLayout(*info);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Any outcome other than Done keeps the window open.
    if (ui::guarded([this] { shutDown(); }) != ui::Outcome::Done)
        event->ignore();
    else
        event->accept();
}

void MainWindow::shutDown()
{
    // The Abort ends shutDown before any cleanup, so snapshots, layout and backups are handled
    // only once every window has closed.
    if (!closeEditorWindows())
        throw Abort();
    deleteUndoSnapshots();
    saveAndFreeGuides();
    saveLayoutValues();
    PurgeOldBackups();
    deleteQueryTables();
}

// Closes the active editor window again and again, once every changed estimate was asked
// about: a Cancel or a failed save keeps every window open.
bool MainWindow::closeEditorWindows()
{
    if (!askToSaveEveryEditor())
        return false;
    while (!mdiArea().subWindowList().isEmpty()) {
        QMdiSubWindow* window = mdiArea().currentSubWindow();
        // With no current subwindow, the last one in the list closes next.
        if (!window)
            window = mdiArea().subWindowList().last();
        if (!window->close())
            return false;
        // Deleted at once so the next subWindowList() no longer holds it; processEvents then lets
        // the close's pending events run before the next window.
        delete window;
        QCoreApplication::processEvents();
    }
    return true;
}

// Asks about each changed estimate in turn, the active window first, before any window
// closes. The estimates the user chose not to save then close without asking again; a Cancel
// or a failed save stops here with every window open and every estimate as it was.
bool MainWindow::askToSaveEveryEditor()
{
    QList<documents::EstimateDocument*> unsaved;
    // Activation history lists the most recently active window last, so reverse iteration asks
    // about the active window first.
    const QList<QMdiSubWindow*> windows = mdiArea().subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        auto* editor = qobject_cast<editor::EstimateEditor*>((*window)->widget());
        if (!editor)
            continue;
        const ui::Outcome outcome = ui::guarded([&] {
            editor->document().commitPendingEdits();
            if (!editor->document().isModified())
                return;
            // The estimate being asked about becomes the active window while the prompt shows.
            mdiArea().setActiveSubWindow(*window);
            if (!confirmClose(*editor))
                throw Abort();
            // Still modified after confirmClose returned true means the user answered No.
            if (editor->document().isModified())
                unsaved.append(&editor->document());
        });
        if (outcome != ui::Outcome::Done)
            return false;
    }
    // These are cleared only after every window was asked, so a later Cancel leaves them modified;
    // once cleared, editorClosing does not ask about them again.
    for (documents::EstimateDocument* document : unsaved)
        document->setModified(false);
    return true;
}

// An editor window is about to close (the editor's FormClose): what its controls still hold
// goes into the estimate, a changed estimate asks to be saved; the last window resets the
// frame.
void MainWindow::editorClosing(editor::EstimateEditor& editor)
{
    editor.document().commitPendingEdits();
    if (editor.document().isModified() && !confirmClose(editor))
        throw Abort();
    // A count of 1 means the window now closing is the last one.
    if (editorWindows().size() == 1)
        lastEditorClosing();
}

// The save prompt; false when the close is to be cancelled. Yes saves unless the totals
// disagree with the lines (the save checks them).
bool MainWindow::confirmClose(editor::EstimateEditor& editor)
{
    documents::EstimateDocument& document = editor.document();
    const ui::MsgResult answer = ui::Messages::confirm(QStringLiteral("\r\n'") + document.caption()
            + QStringLiteral("' は変更されています。保存しますか？"),
        ui::MsgButtons::YesNoCancel);
    // Cancel gives false, No gives true without saving, and Yes gives saveDocument's result.
    if (answer == ui::MsgResult::Cancel)
        return false;
    if (answer == ui::MsgResult::Yes)
        return saveDocument(editor);
    return true;
}

// The guides that show by themselves follow no estimate window any more.
void MainWindow::lastEditorClosing()
{
    DisableEstimateButtons();
    if (isCommandChecked(QStringLiteral("MnAutoG")))
        hideGuides();
    statusPanels().setText(0, QString());
    statusPanels().setText(1, QString());
    activeEditor_ = nullptr;
}

void MainWindow::deleteUndoSnapshots()
{
    const QString folder = workFolder();
    if (folder.isEmpty())
        return;
    // The undo snapshots are numbered 1 and 2; a missing file is simply not removed.
    for (int n = 1; n <= 2; ++n)
        QFile::remove(formats::undoSnapshotPath(folder, n));
}

void MainWindow::saveLayoutValues()
{
    os::Registry registry(os::Registry::programSection, options_.registryFile);
    // The layout is stored in the form that restoreToolBarLayout decodes at the next first show.
    registry.writeBinary(QStringLiteral("BarInfo"), currentToolBarLayout().encode());
    registry.writeBool(QStringLiteral("AutoG"), command(QStringLiteral("MnAutoG"))->isChecked());
    registry.writeBool(QStringLiteral("StBar"), command(QStringLiteral("MnStatus"))->isChecked());
}

void MainWindow::PurgeOldBackups()
{
    // Without a data module nothing is purged; today's date is the reference for the age.
    if (documents::theDataModule)
        documents::PurgeBackupsOlderThan(
            documents::theDataModule->BackupDir(), QDate::currentDate());
}

// The temporary answer tables of the guide queries live in the per-user writable folder.
void MainWindow::deleteQueryTables()
{
    if (options_.writableFolder.isEmpty())
        return;
    // A single wildcard path, so every matching _QSQ*.DB file in the folder goes.
    os::Shell::remove({QDir(options_.writableFolder).filePath(QStringLiteral("_QSQ*.DB"))});
}

QString MainWindow::workFolder() const
{
    // An empty work folder makes deleteUndoSnapshots skip its removal.
    if (!documents::theDataModule)
        return {};
    return documents::theDataModule->workSession().aliasPath(
        QString::fromLatin1(model::schema::kWorkAlias));
}

} // namespace rova::shell
