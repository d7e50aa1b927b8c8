#pragma once

#include "features/editor/editorhost.h"
#include "platform/ui/mergeablemenus.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace rova::editor {

/// The menus an editor window merges into the frame's menu bar: ﾌｧｲﾙ (MnFile: new, open,
/// save, save as, exit) and 見積書 (MnMitumori: the pages 表紙 K2, 明細 K3 and 材料集計 K5, 金額表示 K6,
/// 上の階層へ MnUeKai and 下の階層へ MnSitaKai, 表形式で入力 MnDEdit, ｵｰﾄﾏｽﾀ MnAuto and the
/// detail patterns MnMeiPat: 標準 MnPat0 and the user patterns MnPat1 to MnPat5). The file
/// commands are the frame's, the others the window's; an item whose work is not built yet
/// stays disabled.
class EditorMenus : public QObject {
    Q_OBJECT
public:
    /// What the items run. An empty handler leaves its item disabled.
    struct Handlers {
        std::function<void(EditorHost::FileCommand)> runFileCommand;
        /// K2Click: shows page `index` (0 表紙, 1 明細, 2 材料集計).
        std::function<void(int index)> showPage;
        /// MnUeKaiClick, MnSitaKaiClick.
        std::function<void()> goUp;
        std::function<void()> goDown;
        /// MnDEditClick: 表形式で入力 was switched (the item's check is already the new state).
        std::function<void()> tableInputSwitched;
        /// The 見積書 menu opens (K1Click): the window brings the items' states up to date.
        std::function<void()> estimateMenuOpening;
        /// MnAutoClick: ｵｰﾄﾏｽﾀ was chosen.
        std::function<void()> autoMasterClicked;
        /// K11Click: 再計算 of the whole estimate.
        std::function<void()> recalculate;
        /// MnYokoMaxClick: 横幅を最大.
        std::function<void()> widenToFrame;
        /// K4Click: 明細表示設定.
        std::function<void()> editShownColumns;
        /// MnZaiTanClick: the price change of the material totals' selected row.
        std::function<void()> changeMaterialPrice;
        /// MnPat0Click: pattern `n` (0 通常, 1 to 5) of 明細表示切換 was chosen; the items
        /// still show the pattern chosen before.
        std::function<void(int n)> patternChosen;
        /// The ﾌｧｲﾙ menu opens: the window brings the items' states up to date.
        std::function<void()> fileMenuOpening;
        /// K6Click: 金額表示, the summary of the estimate's totals.
        std::function<void()> showAmountSummary;
    };

    /// Menus owned by `window`.
    EditorMenus(QWidget& window, Handlers handlers);

    QList<ui::GroupedMenu> groupedMenus() const { return menus_; }
    /// Merges `menu` too, in the order of the groups.
    void addMenu(QMenu* menu, int group);
    /// Enables or disables the item `name` (K11, ...).
    void setItemEnabled(const char* name, bool enabled);

    /// 表形式で入力 is checked.
    bool tableInput() const;
    void setTableInput(bool on);
    /// 表形式で入力 can be switched (no line is being edited).
    void setTableInputEnabled(bool enabled);
    /// 上の階層へ and 下の階層へ can run.
    void setHierarchyEnabled(bool up, bool down);
    /// ｵｰﾄﾏｽﾀ is checked.
    bool autoMaster() const;
    void setAutoMaster(bool on);
    /// The user pattern checked (1 to 5); 0 for 標準 or none.
    int checkedPattern() const;
    /// Checks pattern `n` (0 標準, 1 to 5 the user patterns).
    void checkPattern(int n);
    /// User pattern `n` (1 to 5) is named `name` in its item.
    void namePattern(int n, const QString& name);
    /// The patterns can be chosen (not for an invoice).
    void setPatternsEnabled(bool enabled);
    /// The 見積書 menu (MnMitumori), for the window's items placed by their neighbours.
    QMenu& estimateMenu() const { return *estimateMenu_; }
    /// The ids of the items that have no work yet (they stay disabled).
    QStringList itemsWithoutAction() const { return withoutAction_; }

private:
    QAction* addItem(QMenu& menu, const char* name, const QString& caption,
        std::function<void()> handler, const QKeySequence& shortcut = {});
    void addFileItems(QMenu& menu, const std::function<void(EditorHost::FileCommand)>& run);
    void addEstimateItems(QMenu& menu, const Handlers& handlers);
    void addPatterns(QMenu& menu, const std::function<void(int)>& chosen);

    QWidget& window_;
    QAction* tableInput_ = nullptr; ///< MnDEdit
    QAction* autoMaster_ = nullptr; ///< MnAuto
    QMenu* patternMenu_ = nullptr; ///< MnMeiPat
    std::array<QAction*, 6> patterns_{}; ///< MnPat0 to MnPat5
    int pattern_ = 0; ///< the pattern checked
    QMenu* estimateMenu_ = nullptr;
    QAction* up_ = nullptr; ///< MnUeKai
    QAction* down_ = nullptr; ///< MnSitaKai
    QStringList withoutAction_;
    QList<ui::GroupedMenu> menus_;
};

} // namespace rova::editor
