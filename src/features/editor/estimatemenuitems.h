#pragma once

#include "features/editor/estimatemenurules.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <utility>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

namespace rova::editor {

/// The items of the editor's 見積書 menu that work on the current line, the shown work item
/// and the grid's layout: 明細ﾌﾟﾛﾊﾟﾃｨ (MnMEdit), 複合単価一括修正 (MnFuEdit), 品登録 (MnTou),
/// 請求繰越処理 (MnKuri), URLのﾍﾟｰｼﾞを開く (MnURL1), 明細ﾍｯﾀﾞ選択 (MnHSet), 明細ﾚｲｱｳﾄ選択
/// (MnLayout) and the submenu 工事項目内訳印刷設定 (MnPrtFlg: 印刷する MnPrtYes, 印刷しない
/// MnPrtNo, 全て印刷する A1), 条件名変更 (MnJyo), and the work-item tree's popup PopMn3 (MnPrtYes2, MnPrtNo2). They
/// are placed among the menu's items in the menu's order; opening the menu (K1Click) and the
/// submenu (MnPrtFlgClick) brings their states up to date. An item without a handler stays
/// disabled.
class EstimateMenuItems : public QObject {
    Q_OBJECT
public:
    /// The states the window reports when a menu opens.
    using State = EstimateMenuState;
    /// The breakdown print flag of the work item the window's work-item table stands on:
    /// whether the items apply (a work item below the top) and whether it is printed.
    struct BreakdownState {
        bool applies = false;
        bool printed = true;
    };

    struct Handlers {
        std::function<State()> state;
        std::function<BreakdownState()> breakdown;
        std::function<void()> lineProperties; ///< MnMEditClick
        std::function<void()> compoundEditSwitched; ///< MnFuEditClick (the check is the new state)
        std::function<void()> chooseConditionNames; ///< MnJyoClick
        std::function<void()> registerItem; ///< MnTouClick
        std::function<void()> carryOver; ///< MnKuriClick
        std::function<void()> openLineUrl; ///< MnURL1Click
        std::function<void()> chooseDetailHeader; ///< MnHSetClick
        std::function<void()> chooseDetailLayout; ///< MnLayoutClick
        std::function<void(bool printed)> setBreakdownPrinted; ///< MnPrtYesClick
        std::function<void()> printAllBreakdowns; ///< A1Click
    };

    /// Items of `window` placed in `estimateMenu`; the tree popup opens on `tree`.
    EstimateMenuItems(QWidget& window, QMenu& estimateMenu, QWidget& tree, Handlers handlers);

    /// 複合単価一括修正 is checked.
    bool compoundEdit() const;
    void setCompoundEdit(bool on);
    /// Brings the items' states up to date as opening the menu does.
    void update();
    /// The tree's popup PopMn3.
    QMenu& treePopup() const { return *treePopup_; }
    /// The ids of the items without a handler (they stay disabled).
    QStringList itemsWithoutAction() const { return withoutAction_; }

private:
    QAction* item(const char* name, const QString& caption, std::function<void()> handler);
    void place(QMenu& menu, const char* before, std::initializer_list<QAction*> items);
    std::pair<QAction*, QAction*> addPrintChoices(
        QMenu& menu, const char* printedName, const char* notPrintedName);
    void buildBreakdownMenu(QMenu& estimateMenu);
    void buildTreePopup(QWidget& tree);
    void updateBreakdownItems(bool onDetailPageOnly);
    void breakdownChosen(bool printed);

    QWidget& window_;
    Handlers handlers_;
    QAction* lineProperties_ = nullptr; ///< MnMEdit
    QAction* compoundEdit_ = nullptr; ///< MnFuEdit
    QAction* conditionNames_ = nullptr; ///< MnJyo
    QAction* registerItem_ = nullptr; ///< MnTou
    QAction* carryOver_ = nullptr; ///< MnKuri
    QAction* url_ = nullptr; ///< MnURL1
    QAction* detailHeader_ = nullptr; ///< MnHSet
    QAction* detailLayout_ = nullptr; ///< MnLayout
    QAction* printed_ = nullptr; ///< MnPrtYes
    QAction* notPrinted_ = nullptr; ///< MnPrtNo
    QAction* treePrinted_ = nullptr; ///< MnPrtYes2
    QAction* treeNotPrinted_ = nullptr; ///< MnPrtNo2
    QMenu* treePopup_ = nullptr; ///< PopMn3
    bool shownPrinted_ = true;
    QStringList withoutAction_;
};

} // namespace rova::editor
