#pragma once

#include "features/editor/editmenu.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace rova::editor {

/// The popup PopMn2 of the detail grid and of the cover page's data-aware boxes: the 編集
/// menu's commands (元に戻す Undo2, 切り取り Cut2, ｺﾋﾟｰ Copy2, 貼り付け Paste2, 削除 Delete2,
/// すべて選択 SelectAll2) in the states of their 編集 twins, the window's 範囲指定 (MnHani2)
/// when it has one, and 明細ﾌﾟﾛﾊﾟﾃｨ (MnPEdit2), which follows the frame's 明細詳細 button.
class GridPopup : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> linePropertiesAllowed;
        std::function<void()> editLineProperties; ///< MnMEditClick
    };

    /// The popup opens on a right click on `grid` or any of `boxes`.
    GridPopup(QWidget& window, EditMenu& edit, QWidget& grid, const QList<QWidget*>& boxes,
        Hooks hooks);

    QMenu& menu() const { return *menu_; }
    /// Brings the items' states up to date as opening the popup does (PopMn2Popup).
    void update();

private:
    void addEditItem(EditMenu::Item item, const char* name, const QString& caption);
    void openOn(QWidget& target, const QPoint& at);
    void placeRangeItem();

    QWidget& window_;
    EditMenu& edit_;
    Hooks hooks_;
    QMenu* menu_ = nullptr;
    std::array<QAction*, 6> editItems_{};
    QAction* lineProperties_ = nullptr; ///< MnPEdit2
};

/// The data-aware boxes on `page` (they share the grid's popup).
QList<QWidget*> dataAwareBoxes(QWidget& page);

} // namespace rova::editor
