#pragma once

#include "controls/commandactions.h"
#include "documents/documentview.h"
#include "documents/gridlayoutcolumn.h"
#include "features/editor/editorhost.h"
#include "features/editor/posting/linepostingstate.h"
#include "features/editor/window/editorcommandlist.h"
#include "features/editor/window/editormenustate.h"
#include "model/columnlayoutentry.h"
#include "model/coveritemsources.h"
#include "model/taxmode.h"
#include "platform/ui/mergeablemenus.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTabWidget;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class AmountSettingDialog;
class CodeEntryWiring;
class CodeRegistration;
class CoverCodeRules;
class CoverValueRules;
class CoverPage;
class DetailGrid;
class DetailPage;
class EditorEngine;
class EditorHost;
class EditorMenus;
class EditCommands;
class GridGuides;
class GridKeys;
class LineCells;
class LineCommands;
class MaterialTotalsPage;
struct TaxSettingBefore;
class PostingHandlers;
class RangeCommands;
class WorkItemNavigator;

/// The estimate editor window (TFrmMis): one MDI child per open estimate, showing an
/// EstimateDocument (its component name is the document's key). Its pages PgcMis are the cover
/// page 表紙 (CoverPage), the detail page 明細 (DetailPage: the work-item view with its tree
/// and the detail grid) and the material totals 材料集計; it merges its menus into the frame's
/// (EditorMenus).
///
/// The window puts its parts together and passes each what it needs: the engine over the
/// document (EditorEngine), the handlers of the line and header tables (PostingHandlers), the
/// cells of the detail line (LineCells), the code entry (CodeEntryWiring), the work-item view
/// (WorkItemNavigator), and the detail grid's columns (DetailGrid) and keys (GridKeys). They
/// share the editing state (LinePostingState). The frame is reached through EditorHost only.
class EstimateEditor : public QWidget, public ui::MergeableMenus, private documents::DocumentView {
    Q_OBJECT
public:
    /// A window showing `document`, in the frame `host`; `registryFile`: the registry stand-in
    /// the window's fonts and colours and the subtotal name are read from.
    EstimateEditor(
        EditorHost& host, documents::EstimateDocument& document, const QString& registryFile);
    ~EstimateEditor() override;

    documents::EstimateDocument& document() const { return document_; }
    const QString& key() const;
    QList<ui::GroupedMenu> menusToMerge() const override;

    /// Shows a document just opened: the columns and view state its file brought, the
    /// recalculation it asks for, its grid layout, the cover page and the top level.
    void showOpened();
    /// Shows a new estimate: the cover page, the estimate layout and the top level.
    void showNew();
    /// The settings dialog's OK: the estimate context (amount rounding, cost mode, price
    /// decimals, unit-price bands, cost-class ranges, formula constants), the titles of the
    /// other classes, fonts and colours of the grid, the cover page's font and the pattern
    /// names follow the settings. When a setting the figures are computed with changed, the
    /// estimate is settled at the new settings by 再計算, so every line stays what the settings
    /// make of it: in the active window (`active`) one undo step, in a window behind it without
    /// one, since the undo belongs to the active estimate.
    void ApplySettings(bool active);

    /// The frame's key hook for a key meant for `target` inside the window: Enter moves like
    /// Tab (or Down in table input) while no refused cell entry is pending; the key is
    /// remembered as the last key.
    void handleApplicationKey(const QWidget& target, int& key);
    /// A mouse press anywhere: a press into the grid forgets the last key.
    void handleApplicationMouse();

    /// 表形式で入力 is checked.
    bool tableInput() const;
    /// The work-item tree is shown.
    bool treeVisible() const;
    /// Shows or hides the work-item tree.
    void setTreeVisible(bool visible);
    /// ｵｰﾄﾏｽﾀ follows the frame's button.
    void setAutoMaster(bool on);
    /// 上の階層へ can run: the detail page shows a work item below the top level and no line
    /// is being edited.
    bool canGoUp() const;
    /// 下の階層へ can run: the detail page's current line refers to a sub-item and no line is
    /// being edited.
    bool canGoDown() const;
    /// MnUeKaiClick: the detail page shows the parent work item, on the line that leads to
    /// the one left.
    void goUpOneLevel();
    /// MnSitaKaiClick: the detail page shows the sub-item of the current line (an empty one
    /// starts its first line at once).
    void goDownOneLevel();
    /// 表形式で入力 can be switched: no line is being edited.
    bool canSwitchTableInput() const;
    /// The frame's 入力切換: 表形式で入力 switches as its menu item does.
    void switchTableInput();
    /// The window's commands in the order of their places, as "editor.<id>", enabled as
    /// their rules say now.
    QList<controls::CommandEntry> commandListing() const;
    /// What the window's menu rules read now.
    EditorMenuState menuState() const;
    /// 複合単価一括修正 is on: the grid shows the compound-price input layout.
    bool compoundEditMode() const;
    /// The frame's 複合修正: 複合単価一括修正 switches as its menu item does.
    void switchCompoundEdit();
    bool canSwitchCompoundEdit() const { return true; }
    /// 明細ﾌﾟﾛﾊﾟﾃｨ can run: on the detail page in line mode, on an item line (not a subtotal
    /// or tax line).
    bool canEditLineProperties() const;
    /// MnMEditClick: the property sheet of the current line.
    void editLineProperties();
    /// 明細の画像 can run: the detail page shows a work item with lines.
    bool canShowLinePicture() const;
    /// MnImageClick: the picture window on the current line.
    void showLinePicture();
    /// 複合単価 (MnFuk) is checked: typed codes take the compound price of their item kind.
    bool compoundPrices() const;
    /// The frame's 複合単価: switches 複合単価 as its menu item does.
    void switchCompoundPrices();
    /// Whether the window's command `id` (SMnSort1, MnZai1, MnSyou, ...) works and its rule
    /// holds now; the frame's tool buttons follow it.
    bool commandAllowed(const QString& id) const;
    /// Runs the command `id` when it is allowed now (the frame's tool buttons).
    void runCommand(const QString& id);
    /// ShowListPriceTotal: the list-price total shows while the grid has the list-price
    /// amount's column.
    void ShowListPriceTotal();

    /// The editing state the grid, the posting handlers and the code entry share.
    const LinePostingState& editState() const { return state_; }
    LinePostingState& editState() { return state_; }
    /// The work item the detail page shows (0 the top level).
    int shownWorkItem() const { return state_.shownWorkItem; }
    /// ShowWorkItem: the detail page shows work item `kouNo` (0 = the top level).
    void ShowWorkItem(int kouNo);
    /// Fills the work-item tree from the estimate and shows the top level.
    void FillTreeAndShowTop();
    /// 再計算 of work item `kouNo` with everything below it (0 the whole estimate), then the
    /// shown work item again. False when the references run in a circle.
    bool RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption);
    /// RecalcWorkItem of the whole estimate in its own tax mode (header fZSyori), then the
    /// shown work item again.
    bool RecalcWholeEstimate(int compoundOption);
    /// Who runs the whole recalculation (K11Click's sender): the settings dialog's OK settles
    /// the active window (Settings) and the windows behind it (SettingsBehind).
    enum class RecalcCaller { Menu, TaxModeBox, Settings, SettingsBehind };
    /// K11Click: 再計算 of the whole estimate as one undo step; the page stays on its work item
    /// and line. From the menu (and the frame's 再計算, which runs it) it asks its options
    /// first (TFrSai1; Cancel ends it) and runs in the estimate's own tax mode; from the
    /// cover's tax-mode box it keeps the compound prices and runs in tax mode 1, to give the
    /// lines the tax-included prices of their unit prices; after the settings dialog it keeps
    /// the compound prices and runs in the estimate's own tax mode, in a window behind the
    /// active one without an undo step (all or nothing all the same).
    void K11Click(RecalcCaller caller);
    /// `change`, a bulk change of the estimate, as one undo step (changeAsUndoStep: refused, it
    /// leaves the estimate and the undo as they were); the detail page stays on its work item
    /// and line. True when the change went through.
    bool asUndoStep(const std::function<bool()>& change);
    /// Runs `change`; the detail page stays on its work item and line.
    bool keepingLine(const std::function<bool()>& change);
    /// 金額設定 can run: the detail page is shown and no line is being edited.
    bool canSetAmounts() const;
    /// MnKinClick: the amount setting (TFrmKin) of the shown work item.
    void MnKinClick();
    /// 金額表示 can run: no line is being edited.
    bool canShowAmountSummary() const;
    /// K6Click: the amount summary (TFrmKinH) of the estimate.
    void K6Click();
    /// MnKuriClick: the carry-over options (TFrKuri1), then the next month's invoice.
    void MnKuriClick();
    /// The window stands in the frame's client area.
    bool canWidenToFrame() const;
    /// MnYokoMaxClick: the window as wide as the frame's client area, from its left edge.
    void widenToFrame();
    /// ShowTaxIncludedTotals: the detail page shows the tax-included total only in tax mode 3
    /// (prices include the tax).
    void ShowTaxIncludedTotals(int taxMode);
    /// K4Click (明細表示設定): the frame's column-layout dialog over the columns the grid shows.
    void K4Click();
    /// The grid's columns with their widths, in order.
    model::ColumnLayoutList shownColumnLayout() const;
    /// The layout file `file` becomes the estimate's layout `layoutNo`, which the grid shows.
    void applyLayoutFile(const QString& file, int layoutNo);
    /// The bulk line operations: copy, cut, delete and paste of lines, the undo.
    LineCommands& lineCommands() const { return *lineCommands_; }
    /// Reads the estimate context again (after the settings or the mirrors changed).
    void refreshContext();
    /// A carried-over invoice was made of the estimate's rows (CarryOverInvoice): the window
    /// recalculates it as opening does and shows it from the top (the carry-over's writes
    /// marked it changed).
    void showCarriedOver();
    /// CheckTotalsConsistency: true, after the error was shown, when a work item's or the
    /// estimate's totals disagree with its lines.
    bool CheckTotalsConsistency();
    /// The material-totals page is shown (the print dialog then prints the material totals).
    bool materialTotalsShown() const;
    /// The rows of the material totals grid `StrGrd1` below its captions, every cell as shown.
    std::vector<QStringList> materialTotalsRows() const;
    /// What the header items of the material totals and the purchase order print of them: the
    /// grid's total amount and cost and the names of the work items they cover.
    model::MaterialTotalsFigures materialTotalsFigures() const;
    /// The supplier chosen on the material totals page (CbHat); 0 for none.
    int materialTotalsSupplier() const;
    /// 発注書(&L) can run: the material totals page is shown with a supplier chosen.
    bool purchaseOrderPrintable() const;
    /// 材料集計表(&Z): shows the material totals page and prints its totals (started first
    /// when the page holds none; cancelled conditions end the command).
    void printMaterialTotals();
    /// The heading of the work item the material totals are for ("number name").
    QString materialTotalsHeading() const;
    /// The pixel widths of the material totals grid's columns, by column.
    QList<int> materialTotalsColumnWidths() const;
    MaterialTotalsPage& materialTotalsPage() const { return *totals_; }
    /// The pages of PgcMis: 表紙, 明細, 材料集計.
    enum class Page { Cover, Details, MaterialTotals };
    Page shownPage() const;
    /// The guides of the field that has the focus, as entering it shows them: the cover box's
    /// (its enter handler) or the detail grid column's (DBGrd1ColEnter).
    void showGuidesOfFocusedField();
    /// The input guide of the field that has the focus in the frame's status bar, as entering
    /// it showed it (the window became active); empty panels when no field has it. The guide
    /// windows stay as they are.
    void refreshInputGuide();
    /// The cover page 表紙 with the header's boxes.
    CoverPage& coverPage() const { return *cover_; }
    /// What the cover page holds goes into the estimate before a command reads the header:
    /// the header is posted with its checks (an untouched one is left as it was). A refusal
    /// ends the command with its message.
    void postHeaderInput();
    /// Every output (print, the workbook and text exports, mail, the purchase-order and
    /// material-totals exports) starts with this step: what the user typed and has not left yet
    /// goes into the estimate (documents::EstimateDocument::postPendingEdits), so the output
    /// reads what the window shows. A refusal ends the command with its message.
    void postPendingInput();
    /// The detail grid's columns in their order, as a grid layout stores them.
    std::vector<documents::GridLayoutColumn> detailColumns() const { return gridColumns(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    /// The frame hides and shows the window when it is maximised or restored: the lines that
    /// had the keys have them again.
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// 閉じる (Ctrl+F4, Ctrl+W): closes the window as its close box does, with its questions.
    void closeWindow();
    /// The line grid takes the keys when 明細 is shown and the window is the frame's current one.
    void giveLinesTheKeysInFront();
    // What the document asks of its window.
    formats::ViewState viewState() const override;
    std::vector<documents::GridLayoutColumn> gridColumns() const override;

    void buildPages();
    void setUpEditing();
    void refreshInputGuide(const QWidget* focused);
    void applyTableInputDefault();
    void makeParts();
    void attachCells();
    void positionOnEstimate();
    void applyLoadedView();
    void RefreshCoverLabels();
    /// The layout number the grid shows: 2 for an invoice (print title 2), 11 to 15 for a
    /// chosen user pattern, else 1.
    int CurrentLayoutNo() const;
    /// The layout number the grid shows for an estimate whose print title is the invoice's
    /// (`invoice`) or not.
    int layoutNoShown(bool invoice) const;
    void ApplyGridLayout(int layoutNo);
    void showDetailTabCaption();
    void enterCodeColumn();
    void showDetailPage();
    /// The estimate after the amount setting changed it: tables read again, the shown work
    /// item shown again, a backup copy.
    void showRescaled();
    /// BtSeiClick: the invoice details (TFrSeikyu) on the header.
    void BtSeiClick();
    /// The estimate has a payment line.
    bool hasPaymentLine();
    /// 試算 and 新規見積書 of the amount setting (estimateeditortrial.cpp).
    std::optional<bool> runAmountTrial(AmountSettingDialog& dialog, bool newEstimate);
    bool detailPageShown() const;
    void showPageFromMenu(int index);
    void runFileCommand(EditorHost::FileCommand command);
    // editorfilecommands.cpp
    bool mayConvert();
    void recalculateAsOpened();
    /// Runs `recalc` and shows the shown work item again, also when it fails.
    bool recalcAndShow(const std::function<bool()>& recalc);
    // editorlayouts.cpp
    void patternChosen(int n);
    /// The user pattern `n` (1 to 5) is named `name` in its item.
    void namePattern(int n, const QString& name);
    /// MnPrtYesClick: a choice that changes the shown work item's breakdown flag sets it.
    void breakdownChosen(bool printed);
    void showLayout(int layoutNo);
    void MarkCompoundTitles();
    // The menus and their commands' work (estimateeditormenus.cpp).
    void makeMenus();
    EditorActions fileActions();
    EditorActions estimateActions();
    EditorActions editActions();
    // The snapshot of the window the menu rules read (estimateeditormenustate.cpp).
    void addLineFacts(EditorMenuState& state) const;
    void addHeaderFacts(EditorMenuState& state) const;
    void addBreakdownFacts(EditorMenuState& state) const;
    // editoritemcommands.cpp
    void watchPrintFlags();
    void openLineUrl();
    void chooseDetailHeader();
    void chooseDetailLayout();
    void registerItem();
    void setBreakdownPrinted(bool printed);
    void printAllBreakdowns();
    bool fileCommandAllowed(EditorHost::FileCommand command) const;
    void writeLineBackToItemsMaster();
    // The cover page's field rules and the registration of new codes
    // (estimateeditorcover.cpp).
    void makeCoverRules();
    /// A print title change: the invoice button, the patterns and the grid layout follow
    /// (leaving the invoice shows the estimate layout, entering it the invoice layout; in
    /// 複合単価一括修正 the grid keeps the compound-price input until the mode ends).
    void printTitleChanged(int oldTitle, int newTitle);
    /// A tax mode change: the tax-included columns and total follow.
    void taxModeChanged(int mode);
    /// The whole recalculation the cover's tax-mode box asks for, on the header as typed.
    void recalculateForTaxMode();
    /// The tax rate or tax rounding holds a new value, changed from `before`: every line and
    /// the header are settled at it by the whole recalculation in the estimate's own tax mode,
    /// one undo step with the change; a recalculation that cannot be made puts `before` back.
    void settleAtTaxSettings(const std::vector<TaxSettingBefore>& before);
    /// TblKenBeforePost: the new codes the user agreed to are registered in their masters, in
    /// the header's post and before its row is written.
    void registerNewCodes();
    /// TblKenAfterPost, once the post has committed: a tax setting typed is settled before
    /// anything reads the estimate posted.
    void headerPosted();
    bool estimateHasTaxLines();
    // The range commands, special lines and calculators (estimateeditorranges.cpp).
    void makeRangeCommands();
    EditorActions rangeHandlers();
    // The Edit menu, the undo and the page changes (estimateeditoredit.cpp).
    void makeEditCommands();
    /// A page change: the undo is forgotten, the page left gives up what it holds
    /// (PgcMisChanging), then the page shown is prepared (PgcMisChange).
    void pageChanged();
    void leavePage(Page page);
    /// PgcMisChange: the detail page shown drops its marks.
    void pageShown();
    /// DsrMeiStateChange: a line being edited forgets the undo.
    void lineStateChanged();

    EditorHost& host_;
    documents::EstimateDocument& document_;
    const QString registryFile_;
    LinePostingState state_;
    QTabWidget* pages_ = nullptr; ///< PgcMis
    CoverPage* cover_ = nullptr; ///< Tbs1
    DetailPage* detail_ = nullptr; ///< Tbs2
    MaterialTotalsPage* totals_ = nullptr; ///< Tbs4
    EditorMenus* menus_ = nullptr;
    EditorSwitches switches_;
    Page shownPage_ = Page::Cover; ///< the page shown (during a change: the page left)
    bool returningToPage_ = false;
    bool linesHadFocus_ = false; ///< the line grid had the keys when the window was hidden
    std::unique_ptr<EditorEngine> engine_;
    std::unique_ptr<DetailGrid> grid_;
    std::unique_ptr<WorkItemNavigator> navigator_;
    std::unique_ptr<GridGuides> guides_;
    std::unique_ptr<GridKeys> keys_;
    std::unique_ptr<PostingHandlers> posting_;
    std::unique_ptr<CodeEntryWiring> codeEntry_;
    std::unique_ptr<LineCells> cells_;
    std::unique_ptr<LineCommands> lineCommands_;
    std::unique_ptr<RangeCommands> rangeCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<CoverCodeRules> codeRules_;
    std::unique_ptr<CoverValueRules> valueRules_;
    std::unique_ptr<CodeRegistration> registration_;
};

} // namespace rova::editor
