/*
 * Builds the editor window's extra 見積書 menu actions, the 工事項目内訳印刷設定 submenu and the work-item
 * tree's popup, each action connected through ui::guard to its handler from Handlers, or disabled
 * and recorded when that handler is empty. place() slots each group after a named item already in
 * the menu, so later groups can anchor on items placed earlier. Opening the menu runs update(),
 * which combines handler presence with estimateMenuRule. The submenu and the popup each hold a
 * 印刷する/印刷しない radio pair, and both pairs share shownPrinted_: updateBreakdownItems refreshes all
 * four actions from the breakdown handler, and breakdownChosen passes on only a choice that
 * differs from what was shown.
 */
#include "features/editor/estimatemenuitems.h"

#include "controls/named.h"
#include "platform/ui/guarded.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

using controls::named;

// The object is parented to the window, so Qt deletes it with the window; the actions made by
// item() are parented to the window as well.
EstimateMenuItems::EstimateMenuItems(
    QWidget& window, QMenu& estimateMenu, QWidget& tree, Handlers handlers)
    : QObject(&window)
    , window_(window)
    , handlers_(std::move(handlers))
{
    lineProperties_
        = item("MnMEdit", QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ(&1)"), handlers_.lineProperties);
    compoundEdit_ = item(
        "MnFuEdit", QStringLiteral("複合単価一括修正(&P)"), handlers_.compoundEditSwitched);
    // Checkable so that triggering toggles the check before the handler runs, and compoundEdit()
    // reads the new state.
    compoundEdit_->setCheckable(true);
    conditionNames_ = item(
        "MnJyo", QStringLiteral("条件名変更(&J)..."), handlers_.chooseConditionNames);
    place(estimateMenu, "MnDEdit", {lineProperties_, compoundEdit_, conditionNames_});
    registerItem_ = item("MnTou", QStringLiteral("品登録(&L)..."), handlers_.registerItem);
    carryOver_ = item("MnKuri", QStringLiteral("請求繰越処理(&I)..."), handlers_.carryOver);
    url_ = item("MnURL1", QStringLiteral("URLのﾍﾟｰｼﾞを開く(&W)"), handlers_.openLineUrl);
    detailHeader_
        = item("MnHSet", QStringLiteral("明細ﾍｯﾀﾞ選択(&A)..."), handlers_.chooseDetailHeader);
    detailLayout_
        = item("MnLayout", QStringLiteral("明細ﾚｲｱｳﾄ選択(&X)..."), handlers_.chooseDetailLayout);
    place(estimateMenu, "MnAuto", {registerItem_, carryOver_, url_, detailHeader_, detailLayout_});
    // Must follow the previous place(): the submenu is anchored after MnLayout, which that call
    // has just put into the menu.
    buildBreakdownMenu(estimateMenu);
    buildTreePopup(tree);
    // Re-evaluates the enabled states on every opening, so they follow the page and line of that
    // moment.
    connect(&estimateMenu, &QMenu::aboutToShow, this, ui::guard([this] { update(); }));
}

QAction* EstimateMenuItems::item(
    const char* name, const QString& caption, std::function<void()> handler)
{
    auto* action = named(new QAction(caption, &window_), name);
    if (handler) {
        connect(action, &QAction::triggered, &window_, ui::guard(std::move(handler)));
    } else {
        action->setEnabled(false);
        // update() keeps such an item disabled too, because its enable test requires
        // bool(handler).
        withoutAction_.append(action->objectName());
    }
    return action;
}

// The items go after the menu's item `after`.
void EstimateMenuItems::place(
    QMenu& menu, const char* after, std::initializer_list<QAction*> items)
{
    // The last item whose name matches wins; with no match `at` stays at the end, `before` becomes
    // nullptr and insertAction appends.
    const QList<QAction*> actions = menu.actions();
    qsizetype at = actions.size();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->objectName() == QLatin1String(after))
            at = i + 1;
    }
    QAction* before = at < actions.size() ? actions[at] : nullptr;
    // Every item is inserted before the same action, so the items keep their list order; e.g. with
    // `after` at index 2 of 5 actions, they land at indexes 3, 4, … ahead of the old index 3.
    for (QAction* action : items)
        menu.insertAction(before, action);
}

// The radio items 印刷する and 印刷しない of `menu`; either passes its choice on.
std::pair<QAction*, QAction*> EstimateMenuItems::addPrintChoices(
    QMenu& menu, const char* printedName, const char* notPrintedName)
{
    // The group makes the two choices exclusive; it is parented to the menu and lives as long as
    // the menu.
    auto* group = new QActionGroup(&menu);
    QAction* printed = named(menu.addAction(QStringLiteral("印刷する(&Y)")), printedName);
    QAction* notPrinted = named(menu.addAction(QStringLiteral("印刷しない(&N)")), notPrintedName);
    for (QAction* choice : {printed, notPrinted}) {
        choice->setCheckable(true);
        group->addAction(choice);
        // The lambda captures both actions, so one body serves either choice: it passes true only
        // for the 印刷する action.
        connect(choice, &QAction::triggered, this,
            ui::guard([this, printed, choice] { breakdownChosen(choice == printed); }));
    }
    return {printed, notPrinted};
}

void EstimateMenuItems::buildBreakdownMenu(QMenu& estimateMenu)
{
    auto* submenu
        = named(new QMenu(QStringLiteral("工事項目内訳印刷設定(&2)..."), &window_), "MnPrtFlg");
    std::tie(printed_, notPrinted_) = addPrintChoices(*submenu, "MnPrtYes", "MnPrtNo");
    // Matches shownPrinted_'s initial true, so the submenu starts on 印刷する.
    printed_->setChecked(true);
    submenu->addAction(item("A1", QStringLiteral("全て印刷する(&A)"), handlers_.printAllBreakdowns));
    // True: the submenu's choices apply only while the detail page is shown, unlike the tree
    // popup's.
    connect(submenu, &QMenu::aboutToShow, this, ui::guard([this] { updateBreakdownItems(true); }));
    place(estimateMenu, "MnLayout", {submenu->menuAction()});
}

void EstimateMenuItems::buildTreePopup(QWidget& tree)
{
    treePopup_ = named(new QMenu(&tree), "PopMn3");
    std::tie(treePrinted_, treeNotPrinted_) = addPrintChoices(*treePopup_, "MnPrtYes2", "MnPrtNo2");
    connect(
        treePopup_, &QMenu::aboutToShow, this, ui::guard([this] { updateBreakdownItems(false); }));
    // CustomContextMenu makes the tree emit customContextMenuRequested; the widget-local point is
    // mapped to screen coordinates for popup().
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this, [this, &tree](const QPoint& at) {
        treePopup_->popup(tree.mapToGlobal(at));
    });
}

bool EstimateMenuItems::compoundEdit() const
{
    return compoundEdit_->isChecked();
}

void EstimateMenuItems::setCompoundEdit(bool on)
{
    compoundEdit_->setChecked(on);
}

// K1Click: the items that follow the page, the current line and the print title.
void EstimateMenuItems::update()
{
    // Without a state handler nothing is re-evaluated and every item keeps its current state.
    if (!handlers_.state)
        return;
    const State s = handlers_.state();
    const auto enable = [&s](QAction* action, const std::function<void()>& handler) {
        // A rule returning nullopt counts as true, so only the handler decides; e.g. MnMEdit on a
        // line with code 91001 is disabled even though its handler exists.
        action->setEnabled(bool(handler) && estimateMenuRule(action->objectName(), s).value_or(true));
    };
    enable(lineProperties_, handlers_.lineProperties);
    enable(registerItem_, handlers_.registerItem);
    enable(url_, handlers_.openLineUrl);
    enable(detailHeader_, handlers_.chooseDetailHeader);
    enable(detailLayout_, handlers_.chooseDetailLayout);
    enable(carryOver_, handlers_.carryOver);
}

// MnPrtFlgClick and PopMn3Popup: the items apply to a work item below the top (the
// submenu's only on the detail page) and show its flag.
void EstimateMenuItems::updateBreakdownItems(bool onDetailPageOnly)
{
    // Without a breakdown handler the defaults apply: applies false, printed true, so all four
    // choices are disabled and 印刷する is checked.
    const BreakdownState b = handlers_.breakdown ? handlers_.breakdown() : BreakdownState{};
    // The tree popup passes false and ignores the page; the submenu also requires
    // state().detailPage.
    const bool applies = b.applies && bool(handlers_.setBreakdownPrinted)
        && (!onDetailPageOnly || (handlers_.state && handlers_.state().detailPage));
    for (QAction* choice : {printed_, notPrinted_, treePrinted_, treeNotPrinted_})
        choice->setEnabled(applies);
    // Records the flag as shown, so breakdownChosen can tell a real change from re-picking the
    // checked choice.
    shownPrinted_ = b.printed;
    (b.printed ? printed_ : notPrinted_)->setChecked(true);
    (b.printed ? treePrinted_ : treeNotPrinted_)->setChecked(true);
}

// MnPrtYesClick: only a choice that changes the flag sets it.
void EstimateMenuItems::breakdownChosen(bool printed)
{
    // E.g. with 印刷する shown, choosing 印刷する again returns here and the handler is not called.
    if (printed == shownPrinted_ || !handlers_.setBreakdownPrinted)
        return;
    shownPrinted_ = printed;
    (printed ? printed_ : notPrinted_)->setChecked(true);
    handlers_.setBreakdownPrinted(printed);
}

} // namespace rova::editor
