#pragma once

#include "features/masters/items/itemsmanagertables.h"

#include <QDialog>

#include <memory>

class QLabel;
class QStatusBar;
class QTabWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::documents {
class DataModule;
}

namespace rova::ui {
class DbNavigator;
class StatusPanels;
} // namespace rova::ui

namespace rova::masters {

class ClassificationRules;
class ItemKindRules;
class ItemsMasterFolders;
class ItemsMasterListRules;
class ItemsPage;
class MasterGridPage;

/// The pages of the items manager, in their order.
enum class ItemsManagerPage {
    Items, ///< "品名編集" (Tbs1)
    Classifications, ///< "分類登録" (Tbs2)
    ItemKinds, ///< "品種登録" (Tbs3)
    ItemsMasters, ///< "品名ﾏｽﾀ管理" (Tbs4)
};

/// The items manager `TFrmHin` ("品名管理"): a modal window of four pages over the items of the
/// items master in use, its classifications, the item kinds and the list of items masters,
/// with one navigator (`DBNav1`) for the shown page's table and a status bar of the guide and
/// the counts. Opening deletes the item clipboard file; closing keeps the picture panel's
/// state (registry value HinPic) and deletes the clipboard and the set-row undo files.
class ItemsManagerWindow : public QDialog {
    Q_OBJECT
public:
    /// `registryFile`: the registry store of the program (HinFont, HinFSize, HinPic).
    ItemsManagerWindow(
        documents::DataModule& dataModule, const QString& registryFile, QWidget* owner = nullptr);
    ~ItemsManagerWindow() override;

    /// Makes `page` the shown page and prepares it as if the user had chosen it; its grid
    /// takes the focus, so the window opens ready for the keys at the grid's current cell.
    void showPage(ItemsManagerPage page);
    ItemsManagerPage currentPage() const;
    ItemsPage& itemsPage() const { return *itemsPage_; }
    ItemsManagerTables& tables() { return tables_; }
    ui::StatusPanels& status() const { return *status_; }

protected:
    void done(int result) override;

private:
    void FormCreate();
    void applyItemsFont();
    void buildPages();
    MasterGridPage* makeClassificationsPage();
    MasterGridPage* makeItemKindsPage();
    MasterGridPage* makeItemsMastersPage();
    void PgcHinChange();
    controls::RecordGrid& pageGrid(ItemsManagerPage page) const;
    void pageChanged(int index);
    void leavePage(ItemsManagerPage page);
    void ShowCurrentMasterName();
    void ShowItemCounts();
    void followCountsOfPages();
    void FormClose();
    void loadColumnLayouts();
    void saveColumnLayouts();
    QString workFolder() const;

    ItemsManagerTables tables_;
    QString registryFile_;
    QTabWidget* pages_ = nullptr;
    ItemsPage* itemsPage_ = nullptr;
    MasterGridPage* classificationsPage_ = nullptr;
    MasterGridPage* itemKindsPage_ = nullptr;
    MasterGridPage* itemsMastersPage_ = nullptr;
    QLabel* masterInUse_ = nullptr;
    ui::DbNavigator* navigator_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::unique_ptr<ui::StatusPanels> status_;
    std::unique_ptr<ClassificationRules> classificationRules_;
    std::unique_ptr<ItemKindRules> itemKindRules_;
    std::unique_ptr<ItemsMasterListRules> listRules_;
    std::unique_ptr<ItemsMasterFolders> folders_;
    int shownPage_ = 0;
    bool closed_ = false;
};

} // namespace rova::masters
