#pragma once

#include "controls/commandregistry.h"
#include "controls/commandtable.h"
#include "controls/programprinter.h"
#include "documents/opendocuments.h"
#include "features/editor/editorhost.h"
#include "model/settingsmirrors.h"
#include "platform/ui/mdiframe.h"
#include "shell/activeestimatestate.h"
#include "shell/bandtoolbar.h"
#include "shell/lockwaitsign.h"
#include "shell/mainwindowoptions.h"
#include "shell/toolbarlayout.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace rova::ui {
class ApplicationHooks;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {
class CodeGuideWindow;
class EstimateEditor;
class MaterialGuideWindow;
struct GuideWindowHooks;
} // namespace rova::editor

namespace rova::controls {
struct MenuLayout;
}

namespace rova::shell {

class TooltipSwitch;

/// The MDI main window of the program: the menus and five tool bars that reach every
/// function, the status bar, and the estimate editor windows (`EstimateEditor`) as its children.
/// It opens, creates, saves and closes estimate documents (`OpenDocuments`), each shown by an
/// editor window; closing it closes every editor window first (each may ask to save; Cancel
/// keeps the program open), then removes the undo snapshots, stores the tool-bar layout and
/// purges old backup copies. It reaches an editor only through the editor's own methods, and
/// the editors reach it through `EditorHost`.
///
/// Its menus and tool bars are built from one command table (`CommandTable`): the main window
/// registers its own commands, the features theirs through `controls::CommandRegistry`, and
/// `MainWindowLayout` places every command. Commands whose part arrives later are registered
/// without an action and stay disabled.
class MainWindow : public ui::MdiFrame,
                   public controls::CommandRegistry,
                   public editor::EditorHost {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowOptions options = MainWindowOptions::fromEnvironment(),
        QWidget* parent = nullptr);
    ~MainWindow() override;

    const MainWindowOptions& options() const { return options_; }

    /// The open estimate documents.
    documents::OpenDocuments& documents() { return documents_; }

    // Opening, creating and saving estimates.
    /// Opens an estimate file in a new editor window (a file open already is refused);
    /// command-line mode takes the estimate's real path from the second argument.
    void OpenEstimateFile(
        const QString& fileName, documents::OpenMode mode = documents::OpenMode::Ordinary);
    /// Creates an untitled estimate with the defaults of the settings record.
    void NewEstimate();
    /// OpenEstimateCopy: the estimate of `source` in a new window as an untitled working copy
    /// captioned `prefix` + number + " ～ " + the source's caption (mainwindoweditorrequests.cpp);
    /// null when the copy could not be made (the message was shown).
    editor::EstimateEditor* OpenEstimateCopy(editor::EstimateEditor& source, const QString& prefix);
    /// CarryOverInvoice: a copy of the invoice `source` ("繰越") made into the next invoice,
    /// keeping the work items or not by `choice` (0 deletes everything); null when no copy
    /// was made.
    editor::EstimateEditor* CarryOverInvoice(editor::EstimateEditor& source, int choice);
    /// 開く: the open dialog, then the chosen file.
    void openWithDialog();
    /// 上書き保存 of `document` (Save As when it has no file of its own); false when the save
    /// dialog was cancelled. A failed save ends with the silent abort.
    bool saveDocument(editor::EstimateEditor& editor);
    void exportEstimateText(editor::EstimateEditor& editor);
    void mailEstimate(editor::EstimateEditor& editor);
    std::function<std::optional<QString>()> savedFileOf(editor::EstimateEditor& editor);
    /// 名前を付けて保存 of `document` through the save dialog; false when it was cancelled.
    bool saveDocumentAs(editor::EstimateEditor& editor);
    /// 印刷(&P)... of `editor` (its totals check passed): the print dialog.
    void printEstimate(editor::EstimateEditor& editor);
    void printReport(editor::EstimateEditor& editor, char kind);
    void printCostDetails();
    void exportWorkbook(editor::EstimateEditor& editor);
    void importDetailLines(editor::EstimateEditor& editor);
    /// 見積書変換(&C)... of `editor`'s estimate (its work-item check passed) and
    /// ﾚﾎﾟｰﾄﾌｧｲﾙを展開(&R)... of its file (mainwindoweditorrequests.cpp).
    void convertEstimate(editor::EstimateEditor& editor);
    void extractReportFiles(editor::EstimateEditor& editor);
    /// The save dialog of the last save was cancelled (`SaveDlg1Tag` 1).
    bool saveDialogCancelled() const { return saveDialogCancelled_; }

    // EditorHost.
    ui::StatusPanels& statusPanels() override { return ui::MdiFrame::statusPanels(); }
    bool isCommandChecked(const QString& name) const override;
    void setCommandChecked(const QString& name, bool checked) override;
    void triggerCommand(const QString& name) override;
    void runFileCommand(FileCommand command, editor::EstimateEditor& editor) override;
    void editShownColumns(
        editor::EstimateEditor& editor, int layoutNo, const QString& patternName) override;
    void editorClosing(editor::EstimateEditor& editor) override;
    bool isFrontWindow(const editor::EstimateEditor& editor) const override;
    bool chooseDetailHeader(editor::EstimateEditor& editor) override;
    void carryOverInvoice(editor::EstimateEditor& editor, int choice) override
    {
        CarryOverInvoice(editor, choice);
    }
    void openRowsAsNewEstimate(editor::EstimateEditor& editor, const QString& rowsKey) override;
    bool chooseConditionNames(editor::EstimateEditor& editor) override;
    editor::CodeGuideAccess* codeGuide() override;
    editor::MaterialGuideAccess* materialGuide() override;
    controls::ProgramPrinter* programPrinter() override { return &printer_; }
    void labourFactorSlotChosen(int slot) override;

    // The guides (mainwindowguides.cpp).
    /// Creates the code guide when it does not exist; true when it made it now.
    bool CreateCodeGuide();
    /// The code guide window (FrmGid); null while there is none.
    editor::CodeGuideWindow* codeGuideWindow() const;
    /// Creates the material guide when it does not exist; true when it made it now.
    bool CreateMaterialGuide();
    /// The material guide window (FrmGid2); null while there is none.
    editor::MaterialGuideWindow* materialGuideWindow() const;

    // Commands.
    void addCommand(controls::Command command) override;
    void refreshCommands() override;
    /// The commands in the order of their places, with their enabled state: the main window's
    /// as "main.<id>", then, while an estimate window is active, that window's as
    /// "editor.<id>".
    QList<controls::CommandEntry> commandListing() const;
    /// After the last estimate window has gone: the commands that need an estimate disable.
    void DisableEstimateButtons();
    /// After an estimate window became active: the commands that need an estimate enable.
    void EnableEstimateButtons();

    // Services of the window.
    /// The printer dialog; true on OK, when printer() holds the choice.
    bool ShowPrinterDialog();
    /// The printer the program prints to, with the page range and copies its print dialog
    /// holds for the next run; kept for the session.
    controls::ProgramPrinter& printer() { return printer_; }
    void PurgeOldBackups();
    void ShowLabourFactorStatus();

    /// The editor windows, in creation order.
    QList<editor::EstimateEditor*> editorWindows() const;
    /// The active editor window (`FrmMis`): the editor last activated while it is open; null
    /// when none is open.
    editor::EstimateEditor* activeEditor() const;

    /// A menu item or tool button by component name; null when there is none.
    QAction* command(const QString& name) const;
    QToolBar* toolBar(int number) const { return toolBars_[number - 1]; }
    /// The tool-bar layout as the registry value records it.
    ToolBarLayout currentToolBarLayout() const;
    /// Puts the tool bars into the recorded layout.
    void applyToolBarLayout(const ToolBarLayout& info);
    /// The standard layout of the bands (標準に戻す).
    static ToolBarLayout standardToolBarLayout();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void triggerEditorItem(const QString& name);
    // Creation (mainwindow.cpp).
    void startUp();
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
    void registerGuideCommands();

    // The guides (mainwindowguides.cpp).
    editor::GuideWindowHooks guideHooks(const char* menuItem);
    int guideBottom() const;
    void returnFocusToEditor();
    void showNewGuides(bool codeGuideCreated, bool materialGuideCreated);
    void showCodeGuideOnRequest(bool show);
    void showMaterialGuideOnRequest(bool show);
    bool materialGuideMayClose() const;
    void applyGuideLooks();
    void automaticGuidesToggled();
    void refreshCodeGuide(int kind);
    void followItemsManager(bool masterSwitched);
    void hideGuides();
    void guidesFollowStatusBar();
    void saveAndFreeGuides();
    /// Frees both guides; whether the material guide and the code guide existed.
    std::pair<bool, bool> freeGuides();
    void showGuidesAgain(bool materialGuide, bool codeGuide);

    // Menus and tool bars built from the command table (mainwindowmenus.cpp).
    void buildMenus();
    QMenu* buildMenu(const controls::MenuLayout& layout, QWidget* parent);
    void buildToolBars();
    void buildWindowList(QMenu& menu, qsizetype ownItems);

    // View commands (mainwindowmenus.cpp).
    void forwardToEditor(const std::function<void(editor::EstimateEditor&)>& command);
    void toggleToolBar(int number);
    BandToolBar& bandBar(int index) const { return *toolBars_[bandBars_[index] - 1]; }
    void setCaptionsShown(bool shown);
    void setStatusBarShown(bool shown);
    void layoutBands();
    void setTreeShown(bool shown);
    void setAutoMasterShown(bool on);
    void restoreStandardLayout();
    void updateViewMenu();

    // Settings (mainwindowsettings.cpp).
    void editSettings();

    // Hooks and first show (mainwindow.cpp).
    editor::EstimateEditor* focusedEditor() const;
    void showFirstTime();
    void openCommandLineEstimate();
    void restoreToolBarLayout();

    // Closing (mainwindow.cpp).
    bool closeEditorWindows();
    bool askToSaveEveryEditor();
    bool confirmClose(editor::EstimateEditor& editor);
    void lastEditorClosing();
    void shutDown();
    void deleteUndoSnapshots();
    void saveLayoutValues();
    void deleteQueryTables();

    // Opening, creating and saving (mainwindowopen.cpp).
    editor::EstimateEditor& createEditorWindow(documents::EstimateDocument& document);
    editor::EstimateEditor& showOpenedDocument(documents::EstimateDocument& document);
    QString copyFolder() const;
    void activateEditor(editor::EstimateEditor& editor);
    void cascadeWhenMaximized();
    void saveActiveEstimate();
    QString ExecuteSaveDialog(const QString& proposal, const QString& filter);
    QString workFolder() const;

    MainWindowOptions options_;
    documents::OpenDocuments documents_;
    QPointer<editor::EstimateEditor> activeEditor_;
    bool firstShowPending_ = true;
    bool saveDialogCancelled_ = false;
    std::array<BandToolBar*, ToolBarLayout::kBandCount> toolBars_{};
    TooltipSwitch* toolTips_ = nullptr; ///< the tool buttons' hints, off in captions mode
    std::array<int, ToolBarLayout::kBandCount> bandBars_{
        1, 2, 3, 5, 4}; ///< tool-bar number per band
    std::array<bool, ToolBarLayout::kBandCount> bandBreaks_{false, false, false, false, true};
    controls::CommandTable commands_;
    ActiveEstimateState commandState_{commands_, [this] { return activeEditor(); }};
    ui::ApplicationHooks* hooks_ = nullptr;
    QPointer<editor::CodeGuideWindow> codeGuide_;
    QPointer<editor::MaterialGuideWindow> materialGuide_;
    controls::ProgramPrinter printer_{this};
    std::unique_ptr<LockWaitSign> lockWaitSign_; ///< the sign of a wait for another program's lock
};

/// The main window while it lives.
extern MainWindow* theMainWindow;

/// The program-wide settings mirrors (decimals, rounding, option values); the main window hands
/// them to the parts that read them.
extern model::SettingsMirrors theSettingsMirrors;

} // namespace rova::shell
