#pragma once

#include "features/masters/items/itemgridlayouts.h"
#include "formats/itemworkfiles.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

class QDialog;

namespace rova::db {
class Session;
}

namespace rova::controls {
class RecordGrid;
}

namespace rova::ui {
class DbNavigator;
class StatusPanels;
struct GridDrawCell;
} // namespace rova::ui

namespace rova::masters {

enum class PriceField;
class CodeRangeDialog;
class ItemEditRules;
class ItemPicturePanel;
class SetItemsWindow;
class ItemsManagerTables;

/// What the items page uses of its window.
struct ItemsPageContext {
    ItemsManagerTables& tables;
    ui::DbNavigator& navigator; ///< the window's navigator (DBNav1), shared by the pages
    ui::StatusPanels& status; ///< panel 0 the guide, panel 1 the counts
    formats::ItemWorkFiles files;
};

/// The page "品名編集" (`Tbs1`) of the items manager: the items grid `DBGrd5` on the manager's
/// items, the classification selector `Combo1`, the master selector `Combo2`, the jump by code
/// or part number (`Button4`), the tool bar and the context menu `PopMn1`, and the picture
/// panel `PnImage`. In cell mode cells are edited and the clipboard commands act on the cell
/// editor; in row-selection mode (`SpGyoSel`) they act on whole items through the item
/// clipboard and undo files.
class ItemsPage : public QWidget {
    Q_OBJECT
public:
    ItemsPage(ItemsPageContext context, QWidget* parent = nullptr);
    ~ItemsPage() override;

    /// Opening: the picture panel as `pictureShown`, the master selector filled from the
    /// list and the items opened (a failure leaves them closed) with their selector applied.
    void open(bool pictureShown);
    /// The page was chosen (PgcHinChange): navigator, guide, master in use, selector.
    void prepare();
    /// The page is being left (PgcHinChanging): row-selection mode goes off.
    void leave();
    /// After the window closed its tables: the rules on the items cursor are detached.
    void releaseTables();
    /// Fills the master selector from the items-master list and selects the master in use.
    void fillMasterSelector();
    /// When the settings' master is no longer in the list, switches to the first master of the
    /// selector; false when nothing was switched.
    bool switchToListedMaster();
    /// The set-item window when it is open (null otherwise).
    SetItemsWindow* setItemsWindow() const;
    /// Rebuilds the classification selector (FillClassificationCombo) and applies entry 0.
    void FillClassificationCombo();
    /// Writes the counts into status panel 1 (ShowItemCounts).
    void ShowItemCounts();
    /// Runs work on the items master's files with the item tables closed (a row being edited
    /// is posted under the item rules first); afterwards, also when the work fails, they open
    /// again with their rules and the classification selector is rebuilt and applied.
    void withItemsClosed(const std::function<void()>& work);
    /// Points the items master in use at `folder` (SwitchItemsMasterPath; a failure is
    /// reported and leaves the item tables closed) and rebuilds the classification selector.
    void repointItemsMaster(const QString& folder);

    /// The items grid takes its kept column layout, when there is one.
    void loadColumnLayout();
    /// Keeps the items grid's layout in the items-master folder.
    void saveColumnLayout();
    /// SkipLayoutSave: "表示を初期状態に戻す" removed the layouts, so closing keeps none.
    bool layoutSaveSkipped() const { return skipLayoutSave_; }
    /// The kept layouts of the manager's grids, for the master in use.
    ItemGridLayouts gridLayouts() const;

    bool pictureShown() const;
    /// UndoAvailable: above 0 while "元に戻す" can reverse the last operation.
    int undoAvailable() const { return undoAvailable_; }
    bool rowSelectMode() const { return rowSelect_; }
    /// The classification the selector shows (0 = all).
    int selectedClassification() const;
    controls::RecordGrid& grid() const { return *grid_; }
    /// The codes of the rows marked in the grid among those the shown classification holds,
    /// ascending; the current row's when none of them is marked.
    QList<int> selectedCodes() const;

private:
    // Building (itemspage.cpp).
    QWidget* makeToolBar();
    QToolButton* addTool(const char* name, const QString& text, void (ItemsPage::*handler)());
    QWidget* makeSelectors();
    QWidget* makePicturePanel();
    void makeContextMenu();
    QAction* addMenuItem(const char* name, const QString& text, void (ItemsPage::*handler)());
    void attachGrid();
    void attachRules();

    // Selectors and jump (itemspage.cpp).
    void applyClassification();
    void switchMaster();
    bool masterInUseListed();
    void selectMasterEntry(int number);
    void Button4Click();
    void jumpTo(int code, bool byPartNumber);
    void focusColumn(const char* field);

    // Commands (itemspagecommands.cpp).
    void SpGyoSelClick();
    void setRowSelectMode(bool on);
    void SpHaniClick();
    bool selectRange();
    void cut();
    void copy();
    void paste();
    void showPastedItem(int code);
    void deleteRows();
    void selectAll();
    void undo();
    void afterBulkChange();
    void runUndo();
    void BtBackUpClick();
    // Code change, field clearing, batch changes and replace (itemspagebulk.cpp).
    void SpCdAddClick();
    void SpClearClick();
    void presetRange(CodeRangeDialog& dialog);
    void showMovedItem(int code);
    void SpTan1Click();
    void SpTan2Click();
    void SpTan3Click();
    void changePrices(PriceField target);
    void SpKake1Click();
    void SpRplClick();
    QList<int> codesForBulkChange();
    /// The dialog `makeDialog` makes for the items of the bulk change, run on them.
    void runOnSelection(
        const std::function<std::unique_ptr<QDialog>(const QList<int>&)>& makeDialog);
    void runBulkDialog(QDialog& dialog);
    db::Session& itemsSession() const;
    // Column chooser, layout reset and the unit and kind picker (itemspagecolumns.cpp).
    void SpColEditClick();
    void SpResetClick();
    void pickIntoColumn();
    // The set-item window (itemspagesets.cpp).
    void SpSet2Click();
    void refreshSetItems();
    int currentSetItem() const;
    void closeItems();
    void reopenItems();

    // Grid (itemspagegrid.cpp).
    void DBGrd5ColEnter();
    void DBGrd5ColExit();
    void DBGrd5KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void DBGrd5DrawColumnCell(ui::GridDrawCell& cell);
    void PopMn1Popup();
    void showGuide();

    ItemsPageContext context_;
    controls::RecordGrid* grid_ = nullptr;
    QComboBox* classificationSelector_ = nullptr;
    QComboBox* masterSelector_ = nullptr;
    QToolButton* rowSelectButton_ = nullptr;
    QToolButton* autoMasterButton_ = nullptr;
    QToolButton* pictureButton_ = nullptr;
    ItemPicturePanel* picturePanel_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* rowSelectItem_ = nullptr;
    QAction* undoItem_ = nullptr;
    QList<QAction*> clipboardItems_;
    std::unique_ptr<ItemEditRules> editRules_;
    QPointer<SetItemsWindow> setWindow_;
    int undoAvailable_ = 0;
    bool rowSelect_ = false;
    bool switchingMaster_ = false;
    bool skipLayoutSave_ = false;
};

} // namespace rova::masters
