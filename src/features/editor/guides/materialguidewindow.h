#pragma once

#include "features/editor/guides/guidewindow.h"
#include "features/editor/guides/itemsearch.h"
#include "features/editor/materialguideaccess.h"

#include <QList>

#include <vector>

#include <memory>

class QLineEdit;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace rova::db {
class DataSet;
class DataSource;
class Query;
} // namespace rova::db

namespace rova::documents {
class DataModule;
}

namespace rova::ui {
class DataGrid;
class DbCtrlGrid;
struct GridColumn;
} // namespace rova::ui

namespace rova::editor {

/// The material guide (TFrmGid2, "材料 ｶﾞｲﾄﾞ"): a modeless tool window over the items master
/// in use. It lists the classifications (分類) or the items of one, as panels (DBCtrGrd2) or
/// a table (HinGrd1), beside each other (PaGid4: classifications and their items) or by item
/// kind (PaGid5: the kind tree and the kind's items); it searches the whole master
/// (ItemSearch). Enter or a double click on a classification lists its items; on an item it
/// hands the item's code to `pick` (PickGuideItem).
class MaterialGuideWindow : public GuideWindow, public MaterialGuideAccess {
    Q_OBJECT
public:
    enum class View { Panels, Table, TwoPane, KindTree };

    struct Hooks {
        GuideWindowHooks window;
        /// Writes the item code into the active estimate window; false when its focused
        /// control takes none.
        std::function<bool(int code)> pick;
        /// 品交換: the frame's 品名編集.
        std::function<void()> editItems;
    };

    MaterialGuideWindow(documents::DataModule& dbm, Hooks hooks, QWidget* parent);
    ~MaterialGuideWindow() override;

    // MaterialGuideAccess.
    bool isVisible() const override { return QWidget::isVisible(); }
    void showWithoutFocus() override;
    void hide() override { QWidget::hide(); }
    void focusList() override;
    void ShowItemInGuide(int code) override;
    bool listsClassifications() const override { return !listsItems_; }
    void pressPanelView() override;
    void refreshItems() override;
    std::optional<int> searchItemNumber(const QString& text) override;

    /// The shown view.
    View view() const { return view_; }
    void setView(View view);
    /// The panel view's column count (1 to 5).
    int panelColumns() const;
    void setPanelColumns(int count);
    /// PickGuideItem.
    void PickGuideItem();
    /// LayoutItemGuideTexts: the panels' texts placed for the current font.
    void LayoutItemGuideTexts();
    /// The caption names the items master in use (its row of the items-master list).
    void showMasterName();
    /// After the items manager closed: the lists read the items master again, or, when
    /// another items master is in use (`masterSwitched`), start again from its classifications.
    void followItemsMaster(bool masterSwitched);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void lookChanged() override;

private:
    // Building (materialguidelayout.cpp).
    void build();
    QWidget* buildTopBar();
    QWidget* buildSearchPanel();
    QWidget* buildPanelView();
    QWidget* buildTwoPaneView();
    QWidget* buildKindTreeView();
    void buildPanel(QWidget& panel);
    ui::DataGrid* makeGrid(const char* name, db::DataSource& source);
    void bindListKeys(ui::DataGrid& grid);

    // Lists.
    void openClassifications();
    void listClassification(int classification);
    void listItemsOf(int classification);
    void showClassificationList();
    void showTableColumns();
    std::vector<ui::GridColumn> tableDesignColumns(bool items) const;
    /// A price or cost column: 70 wide, wider where the largest price needs it, and a kept
    /// width raised to that (GridColumn::leastWidth).
    static ui::GridColumn priceColumn(const char* field, const QString& title);
    void reopenKeepingRow(db::Query& query);

    // Layout files Q8zaicol1.dat … Q8zaicol5.dat of the work folder (materialguidefiles.cpp).
    QString layoutFile(int number) const;
    void SaveGuideLayouts();
    void LoadGuideLayouts();
    void LoadItemGridLayout(bool items);
    void applyPaneWidths();
    void refreshPaneItems();
    void QueryItemsOfKind(int kind);
    void kindNodeChanged();
    void sortKindItems(int column);
    void FillKindTree();
    int kindOfItem(int code);
    int kindOfClassification(int classification);
    int currentItemCode() const;
    int currentClassification() const;
    void setItemOrder(const char* field);
    void fitPanels();
    void paintPanel(int panelIndex, bool current);
    void pickOrReturn(db::DataSet* shown);

    // Search (Panel1).
    void toggleSearchPanel();
    void startSearch();
    ItemSearchBoxes searchBoxes() const;

    documents::DataModule& dbm_;
    Hooks hooks_;
    std::unique_ptr<db::Query> classes_; ///< TblHme5
    std::unique_ptr<db::Query> items_; ///< TblGHin
    std::unique_ptr<db::Query> paneItems_; ///< QryHin2
    std::unique_ptr<db::Query> kindItems_; ///< QryHin1
    std::unique_ptr<db::DataSource> guideSource_; ///< DsrGHin
    std::unique_ptr<db::DataSource> classSource_; ///< DsrHme
    std::unique_ptr<db::DataSource> paneSource_; ///< DsrHin2
    std::unique_ptr<db::DataSource> kindSource_; ///< DsrHin1
    View view_ = View::Panels;
    bool listsItems_ = false;
    int listedClassification_ = -1; ///< -1: a search is listed
    const char* itemOrder_;
    QString kindOrder_;
    QStackedWidget* views_ = nullptr; ///< Panel2
    QWidget* searchPanel_ = nullptr; ///< Panel1
    ui::DbCtrlGrid* panels_ = nullptr; ///< DBCtrGrd2
    ui::DataGrid* table_ = nullptr; ///< HinGrd1
    ui::DataGrid* classGrid_ = nullptr; ///< HmeGrd1
    ui::DataGrid* paneGrid_ = nullptr; ///< ZaiGrd1
    ui::DataGrid* kindGrid_ = nullptr; ///< DbGrdHin1
    QTreeWidget* kindTree_ = nullptr; ///< TreeView1
    QSplitter* twoPane_ = nullptr; ///< PaGid4
    QSplitter* kindPane_ = nullptr; ///< PaGid5
    QList<QLineEdit*> searchEdits_; ///< Edit1 … Edit6, EdMei
    int codeWidth_ = 40;
    int classPaneWidth_ = 160; ///< HmeGrd1's width in the two-pane view
    int treePaneWidth_ = 160; ///< TreeView1's width in the kind-tree view
};

} // namespace rova::editor
