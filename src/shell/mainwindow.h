#pragma once

#include "controls/commandregistry.h"
#include "model/settingsmirrors.h"
#include "platform/ui/mdiframe.h"
#include "shell/activeestimatestate.h"
#include "shell/commandtable.h"
#include "shell/mainwindowoptions.h"
#include "shell/toolbarlayout.h"

#include <QList>
#include <QString>

#include <array>
#include <exception>
#include <functional>

class QAction;
class QMenu;
class QToolBar;

namespace rova::ui {
class ApplicationHooks;
}

namespace rova::editor {
class EstimateEditor;
}

namespace rova::shell {

struct MenuLayout;

/// The MDI main window of the program: the menus and five tool bars that reach every
/// function, the status bar, and the estimate editor windows (`EstimateEditor`) as its children.
/// It opens estimate files into new editor windows and creates new estimates; closing it
/// closes every editor window first (each may ask to save; Cancel keeps the program open),
/// then removes the undo snapshots, stores the tool-bar layout and purges old backup copies.
///
/// Its menus and tool bars are built from one command table (`CommandTable`): the main window
/// registers its own commands, the features theirs through `controls::CommandRegistry`, and
/// `MainWindowLayout` places every command. Commands whose part arrives later are registered
/// without an action and stay disabled.
class MainWindow : public ui::MdiFrame, public controls::CommandRegistry {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowOptions options = MainWindowOptions::fromEnvironment(),
        QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowOptions& options() const { return options_; }

    // State other windows read and write.
    qint16 FirstShowPending = 1; ///< 1 until the first show has run
    qint16 LoadedTreeHidden = 0; ///< the opened estimate was saved with its tree hidden
    qint16 LoadedLayoutNo = 0; ///< the grid layout in use when the opened estimate was saved
    int UntitledCount = 0; ///< estimates created with 新規作成 so far
    int SaveDlg1Tag = 0; ///< 1 when the save dialog of the last save was cancelled

    // Opening and creating estimates.
    /// Opens an estimate file in a new editor window; mode 0 ordinary, 1 command-line mode (the
    /// second argument is the estimate's real path), 2 a working copy without a path.
    void OpenEstimateFile(const QString& fileName, int mode);
    /// Creates an untitled estimate with the defaults of the settings record.
    void NewEstimate();
    void Open1Click();
    void New1Click() { NewEstimate(); }
    void Exit1Click();

    /// The save dialog of the editor's Save As; empty when cancelled (SaveDlg1Tag := 1).
    QString ExecuteSaveDialog(const QString& proposal, const QString& filter);

    /// True when an estimate open under a key other than `exceptKey` was read from `fileName`
    /// (canonical absolute paths, compared exactly).
    bool IsEstimateFileOpen(const QString& fileName, const QString& exceptKey = {}) const;
    /// The warning for a file that is already open.
    static QString alreadyOpenMessage(const QString& fileName);
    /// Shows that warning (information beep, a single Yes button).
    static void WarnAlreadyOpen(const QString& fileName);

    // Commands.
    void addCommand(controls::Command command) override;
    void refreshCommands() override;
    /// The commands in the order of their places, with their enabled state.
    QList<CommandTable::Entry> commandListing() const { return commands_.listing(); }
    /// After the last estimate window has gone: the commands that need an estimate disable.
    void DisableEstimateButtons();
    /// After an estimate window became active: the commands that need an estimate enable.
    void EnableEstimateButtons();

    // Services of the window.
    void PurgeOldBackups();
    void ShowLabourFactorStatus();
    /// The application-wide error handler (information beep and "\r\n" + the message).
    static void AppException(const std::exception& error);

    /// The editor windows, in creation order.
    QList<editor::EstimateEditor*> editorWindows() const;
    /// The active editor window when the active child is one; null otherwise.
    editor::EstimateEditor* activeEditor() const;

    /// A menu item or tool button by component name; null when there is none.
    QAction* command(const QString& name) const;
    QToolBar* toolBar(int number) const { return toolBars_[number - 1]; }
    /// The tool-bar layout as the registry value records it.
    ToolBarLayout currentBarInfo() const;
    /// Puts the tool bars into the recorded layout.
    void applyBarInfo(const ToolBarLayout& info);
    /// The standard layout of the bands (標準に戻す).
    static ToolBarLayout standardBarInfo();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Creation (frmmain.cpp).
    void FormCreate();
    void readSettingsMirrors();
    void readRegistryOptions();
    void installHooks();
    void onActiveChildChanged(QWidget* child);

    // The main window's own commands (mainwindowcommands.cpp).
    void registerCommands();
    void registerFileCommands();
    void registerViewCommands();
    void registerWindowCommands();
    void registerButtons();

    // Menus and tool bars built from the command table (mainwindowmenus.cpp).
    void buildMenus();
    QMenu* buildMenu(const MenuLayout& layout, QWidget* parent);
    void buildToolBars();
    void buildWindowList(QMenu& menu, qsizetype ownItems);

    // View commands (mainwindowmenus.cpp).
    void forwardToEditor(const std::function<void(editor::EstimateEditor&)>& command);
    void toggleToolBar(int number);
    void MnShowCapClick();
    void setCaptionsShown(bool shown);
    void layoutBands();
    void MnTreeClick(bool fromButton);
    void MnStatusClick();
    void MnAutoGClick();
    void MnInitClick();
    void SpAutoClick();
    void ViewMenuPopup();

    // Settings (frmmainsettings.cpp).
    void Minit1Click();

    // Hooks and first show (frmmain.cpp).
    void AppMessage(QWidget& target, int& key);
    void AppMouse();
    void FormShow();
    void openCommandLineEstimate();
    void restoreBarInfo();

    // Closing (frmmain.cpp).
    bool closeEditorWindows();
    void FormClose();
    void deleteUndoSnapshots();
    void saveLayoutValues();
    void deleteQueryTables();

    // Opening and creating (frmmainopen.cpp).
    QString nextEditorKey() const;
    editor::EstimateEditor& createEditorWindow();
    void cascadeWhenMaximized();
    bool readEstimateInto(editor::EstimateEditor& window, const QString& fileName, int& result);
    void discardEditorWindow(editor::EstimateEditor& window);
    void fixUpOlderVersion(editor::EstimateEditor& window, int result);
    void applyCommandLineMode(editor::EstimateEditor& window);
    void appendNewHeader(const QString& key);
    void loadDefaultGridLayouts(const QString& key);
    void finishOpenedWindow(editor::EstimateEditor& window, int result, int mode);
    void recalculateOpened(editor::EstimateEditor& window, int mode);
    void applyOpenedGridLayout(editor::EstimateEditor& window, int result);
    QString workFolder() const;

    MainWindowOptions options_;
    std::array<QToolBar*, ToolBarLayout::kBandCount> toolBars_{};
    std::array<int, ToolBarLayout::kBandCount> bandBars_{
        1, 2, 3, 5, 4}; ///< tool-bar number per band
    std::array<bool, ToolBarLayout::kBandCount> bandBreaks_{false, false, false, false, true};
    CommandTable commands_;
    ActiveEstimateState commandState_{commands_};
    ui::ApplicationHooks* hooks_ = nullptr;
};

/// The main window while it lives.
extern MainWindow* FrmMain;

/// The program-wide settings mirrors (decimals, rounding, option values) every part reads.
extern model::SettingsMirrors SettingsMirror;
/// Detail lines have been copied to the line clipboard.
extern bool LineClipboardFilled;
/// An undo snapshot of the active estimate is available.
extern bool UndoAvailable;

} // namespace rova::shell
