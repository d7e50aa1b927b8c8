#pragma once

#include "features/masters/rules/setrowrules.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"

#include <QDialog>

#include <memory>

namespace rova::controls {
class RecordGrid;
}

namespace rova::ui {
class DbNavigator;
}

namespace rova::masters {

/// The set-item window `TFrmSet1` ("ｾｯﾄ品番登録", modeless beside the items manager): the set
/// items of the items master in use (`TblSet1`, items flagged "1") in the upper grid `DBGrd8`,
/// the rows of the selected set (`TblSet2` on Q6HINSET, in row order) in the lower grid
/// `DBGrd7` with the navigator `DBNav2`, under the rules of SetRowRules. Its tables follow the
/// items master in use: the manager closes them before a switch and opens them afterwards.
class SetItemsWindow : public QDialog {
    Q_OBJECT
public:
    /// `hooks.currentSet` is filled in by the window; the others come from the manager.
    /// `currentItem` gives the manager's current item code when it is a set item (else 0).
    SetItemsWindow(db::Session& itemsSession, SetRowHooks hooks,
        std::function<int()> currentItem, QWidget* owner);
    ~SetItemsWindow() override;

    void openTables();
    void closeTables();
    /// Reads both tables again (after changes the manager made to items and set rows).
    void refreshTables();
    /// Selects the set item `code` in the upper grid; false when it is no set item.
    bool selectSet(int code);

    db::Table& TblSet1() { return sets_; }
    db::Table& TblSet2() { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    controls::RecordGrid* makeSetGrid();
    controls::RecordGrid* makeRowGrid();
    void followSet();
    int currentSet();
    QString childName();

    db::Session& session_;
    SetRowHooks hooks_;
    std::function<int()> currentItem_;
    db::Table sets_;
    db::Table rows_;
    db::DataSource setsSource_;
    db::DataSource rowsSource_;
    std::unique_ptr<db::Table> names_;
    std::unique_ptr<SetRowRules> rules_;
    controls::RecordGrid* setGrid_ = nullptr;
    controls::RecordGrid* rowGrid_ = nullptr;
    ui::DbNavigator* navigator_ = nullptr;
    int rangedSet_ = 0; ///< the set item whose rows TblSet2 shows
};

} // namespace rova::masters
