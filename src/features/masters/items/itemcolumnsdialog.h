#pragma once

#include "features/masters/items/columnchoice.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace rova::masters {

/// The column chooser `TFrmHIni` ("表示中の品名項目設定") of the items grid: the offered item
/// columns `LSrc1` (those shown in grey), the shown columns `LDis1` in grid order (several
/// selectable, moved with `BtnUp`/`BtnDown` or by dragging), `BtnIn`/`BtnOut` (or a double
/// click) to show and hide, the width `eHaba` of the selected shown column, and `BtnRes` for
/// the initial choice. OK gives the grid its new columns through `apply` (the dialog closes
/// once they are in and kept); "コード" is always shown.
class ItemColumnsDialog : public QDialog {
    Q_OBJECT
public:
    /// Gives the grid the chosen columns and keeps them.
    using Apply = std::function<void(std::vector<ui::GridColumn>)>;

    ItemColumnsDialog(const std::vector<ui::GridColumn>& grid, std::vector<ui::GridColumn> builtIn,
        Apply apply, QWidget* owner = nullptr);

    const ColumnChoice& choice() const { return choice_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void offeredClicked();
    void addOffered();
    void shownClicked();
    void removeShown();
    void moveUp();
    void moveDown();
    void dropped(int target);
    void storeWidth();
    void resetChoice();
    void confirm();
    void refreshLists(const QList<int>& selectedRows = {});
    QList<int> selectedRows() const;
    void updateMoveButtons();
    bool widthKeyAccepted(QObject* watched, QEvent* event);

    std::vector<ui::GridColumn> grid_;
    std::vector<ui::GridColumn> builtIn_;
    Apply apply_;
    ColumnChoice choice_;
    QListWidget* offered_ = nullptr;
    QListWidget* shown_ = nullptr;
    QLineEdit* width_ = nullptr;
    QPushButton* up_ = nullptr;
    QPushButton* down_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
};

} // namespace rova::masters
