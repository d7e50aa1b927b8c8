#pragma once

#include "features/editor/codeguideaccess.h"
#include "features/editor/guides/customerlistquery.h"
#include "features/editor/guides/guidewindow.h"

#include <memory>

class QToolBar;
class QToolButton;

namespace rova::db {
class DataSource;
class Query;
} // namespace rova::db

namespace rova::documents {
class DataModule;
}

namespace rova::ui {
class DataGrid;
class DbCtrlGrid;
} // namespace rova::ui

namespace rova::editor {

struct CodeGuideSource;

/// The code guide (TFrmGid, "ｺｰﾄﾞ ｶﾞｲﾄﾞ"): a modeless tool window listing one of ten masters
/// as a grid of code-and-name panels (DBCtrGrd1 on the data module's DsrGid). The estimate
/// window's focused box or grid column decides the list; Enter or a double click hands the
/// current entry to `pick` (PickGuideCode). The customer list has sort orders, a group filter
/// (the group list DBGrid1) and a search (CustomerSearchDialog).
class CodeGuideWindow : public GuideWindow, public CodeGuideAccess {
    Q_OBJECT
public:
    /// `pick` writes the current entry into the active estimate window and returns false when
    /// it refused (the focus then stays in the guide).
    CodeGuideWindow(documents::DataModule& dbm, GuideWindowHooks hooks,
        std::function<bool(const CodeGuideWindow&)> pick, QWidget* parent);
    ~CodeGuideWindow() override;

    // CodeGuideAccess.
    bool isVisible() const override { return QWidget::isVisible(); }
    int listType() const override { return type_; }
    void setListType(int type) override { type_ = type; }
    void loadList() override;
    void showWithoutFocus() override;
    void hide() override { QWidget::hide(); }
    void focusList() override;
    void locate(const QString& code) override;

    /// The current entry's value of `field` (a field of the list's statement).
    QString currentValue(const char* field) const;
    bool hasRows() const;
    /// LayoutGuideTexts: the panels' texts placed for the current font.
    void LayoutGuideTexts();
    /// The list reads its master again (after a master dialog changed it).
    void reload();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void lookChanged() override;

private:
    void buildToolBar();
    void buildGroupList();
    void buildPanels(QWidget& panel);
    void fitRows();
    int lineHeight() const;
    void openList(const CodeGuideSource& list);
    void showCustomers(CustomerListQuery::Order order);
    void groupToggled(bool down);
    void groupChanged();
    void searchCustomers();
    void runCustomerQuery();
    void pickOrReturn();
    void paintPanel(int panelIndex, bool current);

    documents::DataModule& dbm_;
    std::function<bool(const CodeGuideWindow&)> pick_;
    int type_ = 0;
    const CodeGuideSource* shown_ = nullptr;
    std::unique_ptr<db::Query> list_; ///< Qry1
    std::unique_ptr<db::Query> groups_; ///< Qry2
    std::unique_ptr<db::DataSource> groupSource_; ///< DsrQry2
    CustomerListQuery customers_;
    QToolBar* toolBar_ = nullptr; ///< ToolBar1
    QToolButton* groupButton_ = nullptr; ///< BtGrp
    ui::DataGrid* groupList_ = nullptr; ///< DBGrid1
    ui::DbCtrlGrid* panels_ = nullptr; ///< DBCtrGrd1
    int codeWidth_ = 30;
};

} // namespace rova::editor
