#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;

namespace rova::editor {

/// The editor's items over line ranges and the current price or cost cell, placed in its
/// menus: in 見積書 金額設定 (MnKin), 範囲処理 (MnHani: ｿｰﾄ SMnSort1, the batch conversions
/// MnTanHen, MnGenHen, MnSuHen, MnMSuHen, MnGSuHen, MnKakeHen, 発注先一括入力 MnEdHat),
/// 単価・原価処理 (MnTan: MnZai1, MnZai2, MnRoum, MnKei, MnHaniP, MnSelFuku, MnKinP, MnTanP,
/// MnGenP, MnTeiP, MnKakeP, 単価文字 MnTMoji), 特殊行 (MnToksyu: MnSyou, MnZei, MnRem,
/// MnNyu), 歩掛切換 (MnKake) and 複合単価 (MnFuk, checked while compound prices are taken);
/// in 編集 数量0の明細行を削除 (M1); and 範囲指定 (MnHani2) for the grid's popup. Opening the
/// menus brings their states up to date by the current line and column; an item without a
/// handler stays disabled.
class RangeMenuItems : public QObject {
    Q_OBJECT
public:
    /// What the rules look at.
    struct State {
        bool detailPage = false; ///< the detail page is shown
        bool hasLines = false; ///< the shown work item has lines
        bool lineMode = false; ///< 表形式で入力 is off
        bool browsing = false; ///< no line is being edited
        bool gridFocused = false; ///< the detail grid has the focus
        QString column; ///< the field of the grid's selected column
        int kind = 0; ///< the current line's kind
        int code = 0; ///< the current line's code
        int lineNo = 0; ///< the current line's number
        int taxMode = 0; ///< fZSyori
        bool invoice = false; ///< the print title is 請求書
        int paymentInputMode = 0; ///< fNyuKu
        bool amountsSettable = false; ///< 金額設定 may run (as the frame's button)
    };
    /// The handler of each item by its name; an item without one stays disabled.
    using Handlers = std::map<QString, std::function<void()>>;

    /// Items of `window`, placed in `estimateMenu` and `editMenu`.
    RangeMenuItems(QWidget& window, QMenu& estimateMenu, QMenu& editMenu,
        std::function<State()> state, Handlers handlers);

    /// Whether item `name` may run now (the menus' opening rules; tool buttons follow them).
    bool allows(const QString& name) const;
    /// Runs item `name` when it may run.
    void run(const QString& name);
    /// 複合単価 (MnFuk) is checked.
    bool compoundPrices() const;
    void setCompoundPrices(bool on);
    /// The item `name` (null for none of these items).
    QAction* item(const QString& name) const;
    /// The ids of the items without a handler (they stay disabled).
    QStringList itemsWithoutAction() const { return withoutAction_; }

private:
    struct ItemDef;
    QAction* add(QMenu& menu, const ItemDef& def);
    QMenu* submenu(const char* name, const QString& caption);
    void buildEstimateItems(QMenu& estimateMenu);
    void buildEditItem(QMenu& editMenu);
    void update();
    void enableHandledItems();
    bool rule(const QString& name, const State& s) const;

    QWidget& window_;
    std::function<State()> state_;
    Handlers handlers_;
    std::map<QString, QAction*> items_;
    QStringList withoutAction_;
};

} // namespace rova::editor
