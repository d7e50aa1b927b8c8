/*
 * Builds the range, price and special-line menu items of an editor window and decides when each
 * may run. An item is enabled only when it has a handler or opens a submenu and its rule holds for
 * the State the window reports. The rule is checked again when an item is triggered, so shortcuts
 * stay enabled while menus are closed and a refused one does nothing. Every item is kept by object
 * name in items_, which all lookups use.
 */
#include "features/editor/rangemenuitems.h"
#include "model/schema/fieldnames.h"

#include "controls/named.h"
#include "model/engine/linekind.h"
#include "platform/ui/guarded.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

using controls::named;

// One item to add: object name, UTF-8 caption, optional shortcut and whether it can be checked.
struct RangeMenuItems::ItemDef {
    const char* name;
    const char* caption;
    QKeySequence shortcut = {};
    bool checkable = false;
};

namespace {

constexpr int kTaxLinesMode = 2; ///< fZSyori 2: tax entered as tax lines
// Price commands refuse lines whose code is below this.
constexpr int kFirstItemCode = 1000;

bool isColumn(const RangeMenuItems::State& s, const char* field)
{
    return s.column.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

bool isAnyOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

/// 範囲処理 works on the lines in line mode, or in table input while no line is edited.
bool rangesAllowed(const RangeMenuItems::State& s)
{
    // Example: a detail page with lines, in table input, with a line in edit has lineMode and
    // browsing both false, so ranges are refused.
    return s.detailPage && s.hasLines && (s.lineMode || s.browsing);
}

/// 単価・原価処理 works in the price or cost cell of an item line.
bool onPriceCell(const RangeMenuItems::State& s)
{
    return s.detailPage && (isColumn(s, fld::fMTan) || isColumn(s, fld::fMGen))
        && !model::isRangeLine(s.kind) && s.code >= kFirstItemCode;
}

/// 特殊行 works in the code column, where the typed code would be taken.
bool specialLineAllowed(const QString& name, const RangeMenuItems::State& s)
{
    // Every special line needs the detail page with the code column current.
    if (!s.detailPage || !isColumn(s, fld::fHinCD))
        return false;
    // Subtotal and tax lines need existing lines, the tax line also fZSyori 2; the payment line
    // needs an invoice with payment input mode 0; the comment line needs only the code column.
    if (name == QLatin1String("MnSyou"))
        return s.hasLines;
    if (name == QLatin1String("MnZei"))
        return s.hasLines && s.taxMode == kTaxLinesMode;
    if (name == QLatin1String("MnNyu"))
        return s.invoice && s.paymentInputMode == 0;
    return true;
}

} // namespace

RangeMenuItems::RangeMenuItems(QWidget& window, QMenu& estimateMenu, QMenu& editMenu,
    std::function<State()> state, Handlers handlers)
    : QObject(&window)
    , window_(window)
    , state_(std::move(state))
    , handlers_(std::move(handlers))
{
    buildEstimateItems(estimateMenu);
    buildEditItem(editMenu);
    // The range popup item is kept in items_ without joining a menu, and its trigger goes through
    // the same run check.
    auto* popupItem = named(new QAction(QStringLiteral("範囲指定(&H)"), &window_), "MnHani2");
    items_[popupItem->objectName()] = popupItem;
    connect(popupItem, &QAction::triggered, this, ui::guard([this] { run(QStringLiteral("MnHani2")); }));
    // The menus show what may run now; their shortcuts stay live and check when pressed.
    for (QMenu* menu : {&estimateMenu, &editMenu}) {
        connect(menu, &QMenu::aboutToShow, this, ui::guard([this] { update(); }));
        // On closing, every item with a handler is enabled again so its shortcut fires; run then
        // applies the rule.
        connect(menu, &QMenu::aboutToHide, this, [this] { enableHandledItems(); });
    }
}

void RangeMenuItems::enableHandledItems()
{
    // Submenu actions never enter withoutAction_, so they are enabled here too.
    for (const auto& [name, action] : items_)
        if (!withoutAction_.contains(name))
            action->setEnabled(true);
}

QAction* RangeMenuItems::add(QMenu& menu, const ItemDef& def)
{
    auto* action = named(new QAction(QString::fromUtf8(def.caption), &window_), def.name);
    action->setShortcut(def.shortcut);
    action->setCheckable(def.checkable);
    const QString name = action->objectName();
    // A name absent from handlers_ or mapped to an empty function goes into withoutAction_ and
    // stays disabled; count is tested before at, so at finds the name.
    if (handlers_.count(name) && handlers_.at(name))
        connect(action, &QAction::triggered, this, ui::guard([this, name] { run(name); }));
    else
        withoutAction_.append(name);
    action->setEnabled(!withoutAction_.contains(name));
    items_[name] = action;
    menu.addAction(action);
    return action;
}

QMenu* RangeMenuItems::submenu(const char* name, const QString& caption)
{
    auto* menu = named(new QMenu(caption, &window_), name);
    // The submenu's own action is kept under its name, so update enables or disables the whole
    // submenu by its rule.
    items_[menu->objectName()] = menu->menuAction();
    return menu;
}

// The items stand before 材料集計単価変更 in the 見積書 menu.
void RangeMenuItems::buildEstimateItems(QMenu& estimateMenu)
{
    // holder only gives add a menu for the top-level items; they are inserted into the estimate
    // menu and then removed from holder before it goes out of scope.
    QMenu holder;
    add(holder, {"MnKin", "金額設定(&S)..."});
    QMenu* ranges = submenu("MnHani", QStringLiteral("範囲処理(&C)"));
    for (const ItemDef& def : {ItemDef{"SMnSort1", "ｿｰﾄ(&S)..."},
             ItemDef{"MnTanHen", "単価一括変換(&T)..."}, ItemDef{"MnGenHen", "原価一括変換(&G)..."},
             ItemDef{"MnSuHen", "数量一括変換(&K)..."}, ItemDef{"MnMSuHen", "見積数量一括変換(&M)..."},
             ItemDef{"MnGSuHen", "原価数量一括変換(&N)..."},
             ItemDef{"MnKakeHen", "歩掛一括変換(&B)..."}, ItemDef{"MnEdHat", "発注先一括入力(&H)..."}})
        add(*ranges, def);
    QMenu* prices = submenu("MnTan", QStringLiteral("単価・原価処理(&T)"));
    for (const ItemDef& def : {ItemDef{"MnZai1", "雑材率１(&1)"}, ItemDef{"MnZai2", "雑材率２(&2)"},
             ItemDef{"MnRoum", "労務費(&R)...", QKeySequence(Qt::SHIFT | Qt::Key_F2)},
             ItemDef{"MnKei", "合計×％(&S)...", QKeySequence(Qt::SHIFT | Qt::Key_F4)},
             ItemDef{"MnHaniP", "範囲×％(&C)...", QKeySequence(Qt::SHIFT | Qt::Key_F5)},
             ItemDef{"MnSelFuku", "複合単価に変更(&F)..."}, ItemDef{"MnKinP", "金額×％(&K)..."},
             ItemDef{"MnTanP", "単価×％(&T)..."}, ItemDef{"MnGenP", "原価×％(&G)..."},
             ItemDef{"MnTeiP", "定価×％(&Ａ)..."}, ItemDef{"MnKakeP", "歩掛×(&B)..."},
             ItemDef{"MnTMoji", "単価文字(&M)", {}, true}})
        add(*prices, def);
    QMenu* special = submenu("MnToksyu", QStringLiteral("特殊行(&G)"));
    for (const ItemDef& def : {ItemDef{"MnSyou", "小計行(&S)"}, ItemDef{"MnZei", "消費税行(&Z)"},
             ItemDef{"MnRem", "注釈行(&R)"}, ItemDef{"MnNyu", "入金行(&N)"}})
        add(*special, def);
    add(holder, {"MnKake", "歩掛切換(&B)"});
    add(holder, {"MnFuk", "複合単価(&F)", {}, true});
    // When no MnZaiTan item exists, before stays null and each insert appends at the end of the
    // menu.
    QAction* before = nullptr;
    for (QAction* action : estimateMenu.actions())
        if (action->objectName() == QLatin1String("MnZaiTan"))
            before = action;
    estimateMenu.insertAction(before, items_.at(QStringLiteral("MnKin")));
    for (QMenu* menu : {ranges, prices, special})
        estimateMenu.insertMenu(before, menu);
    estimateMenu.insertAction(before, items_.at(QStringLiteral("MnKake")));
    estimateMenu.insertAction(before, items_.at(QStringLiteral("MnFuk")));
    for (QAction* action : holder.actions())
        holder.removeAction(action);
    // The price submenu refreshes every item on opening as well, so its entries follow the current
    // cell.
    connect(prices, &QMenu::aboutToShow, this, ui::guard([this] { update(); }));
}

// 数量0の明細行を削除 follows すべて選択.
void RangeMenuItems::buildEditItem(QMenu& editMenu)
{
    QMenu holder;
    QAction* item = add(holder, {"M1", "数量0の明細行を削除(&M)"});
    holder.removeAction(item);
    const QList<QAction*> actions = editMenu.actions();
    QAction* before = nullptr;
    // The item goes before the action after SelectAll1; when SelectAll1 is last or absent, before
    // stays null and the item is appended.
    for (qsizetype i = 0; i + 1 < actions.size(); ++i)
        if (actions[i]->objectName() == QLatin1String("SelectAll1"))
            before = actions[i + 1];
    editMenu.insertAction(before, item);
}

// Maps each item name to its condition on the state; a name not listed, such as MnFuk, is always
// allowed.
bool RangeMenuItems::rule(const QString& name, const State& s) const
{
    if (isAnyOf(name, {"MnHani", "SMnSort1", "MnTanHen", "MnGenHen", "MnSuHen", "MnMSuHen",
            "MnGSuHen", "MnKakeHen", "MnEdHat"}))
        return rangesAllowed(s);
    if (name == QLatin1String("MnTMoji"))
        return onPriceCell(s) && isColumn(s, fld::fMTan);
    if (isAnyOf(name, {"MnTan", "MnZai1", "MnZai2", "MnRoum", "MnKei", "MnHaniP", "MnSelFuku",
            "MnKinP", "MnTanP", "MnGenP", "MnTeiP", "MnKakeP"}))
        return onPriceCell(s);
    if (isAnyOf(name, {"MnToksyu", "MnSyou", "MnZei", "MnRem", "MnNyu"}))
        return specialLineAllowed(name, s);
    if (name == QLatin1String("MnKake"))
        return s.detailPage && s.hasLines && isColumn(s, fld::fKake);
    if (name == QLatin1String("M1"))
        return s.browsing;
    if (name == QLatin1String("MnHani2"))
        return s.gridFocused && s.lineMode && s.lineNo > 0 && s.browsing;
    if (name == QLatin1String("MnKin"))
        return s.amountsSettable;
    return true; // MnFuk
}

// A name without a handler is refused before its rule is read, so run never calls an empty
// function.
bool RangeMenuItems::allows(const QString& name) const
{
    const auto handler = handlers_.find(name);
    if (handler == handlers_.end() || !handler->second)
        return false;
    return rule(name, state_());
}

void RangeMenuItems::run(const QString& name)
{
    if (allows(name))
        handlers_.at(name)();
}

void RangeMenuItems::update()
{
    const State s = state_();
    for (const auto& [name, action] : items_) {
        const bool hasHandler = handlers_.count(name) && handlers_.at(name);
        // A submenu has no handler and is enabled by its own rule alone, such as MnHani by
        // rangesAllowed.
        const bool isSubmenu = action->menu() != nullptr;
        action->setEnabled((hasHandler || isSubmenu) && rule(name, s));
    }
    // The price-text item shows checked while the current line's kind is LinePriceText, whether or
    // not it is enabled.
    items_.at(QStringLiteral("MnTMoji"))->setChecked(s.kind == model::LinePriceText);
}

bool RangeMenuItems::compoundPrices() const
{
    // The compound-price setting lives only in the checked state of the MnFuk action.
    return items_.at(QStringLiteral("MnFuk"))->isChecked();
}

void RangeMenuItems::setCompoundPrices(bool on)
{
    items_.at(QStringLiteral("MnFuk"))->setChecked(on);
}

QAction* RangeMenuItems::item(const QString& name) const
{
    const auto found = items_.find(name);
    // Null for an unknown name, unlike the at lookups elsewhere in this class, which need the name
    // present.
    return found == items_.end() ? nullptr : found->second;
}

} // namespace rova::editor
