/*
 * Builds the grid's right-click menu, which repeats the window's 編集 commands, adds the range
 * command and offers line properties. The edit items run their command through EditMenu::run, and
 * their enabled state is copied from same-named twin actions each time the menu opens. The hooks
 * decide whether line properties can be used. One menu serves the grid and the data-aware boxes.
 * Whichever widget is right-clicked takes focus first, so the edit commands act on that widget.
 */
#include "features/editor/gridpopup.h"

#include "controls/named.h"
#include "platform/ui/datacontrol.h"
#include "platform/ui/guarded.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace rova::editor {

using controls::named;

// The menu and this object are parented to the window, so they are destroyed with it.
GridPopup::GridPopup(QWidget& window, EditMenu& edit, QWidget& grid,
    const QList<QWidget*>& boxes, Hooks hooks)
    : QObject(&window)
    , window_(window)
    , edit_(edit)
    , hooks_(std::move(hooks))
{
    menu_ = named(new QMenu(&window), "PopMn2");
    // Each edit action is stored at the index of its EditMenu::Item; update later walks all six of
    // these entries.
    addEditItem(EditMenu::Item::Undo, "Undo2", QStringLiteral("元に戻す(&U)"));
    menu_->addSeparator();
    addEditItem(EditMenu::Item::Cut, "Cut2", QStringLiteral("切り取り(&T)"));
    addEditItem(EditMenu::Item::Copy, "Copy2", QStringLiteral("ｺﾋﾟｰ(&C)"));
    addEditItem(EditMenu::Item::Paste, "Paste2", QStringLiteral("貼り付け(&P)"));
    addEditItem(EditMenu::Item::Delete, "Delete2", QStringLiteral("削除(&D)"));
    menu_->addSeparator();
    addEditItem(EditMenu::Item::SelectAll, "SelectAll2", QStringLiteral("すべて選択(&A)"));
    menu_->addSeparator();
    lineProperties_ = named(menu_->addAction(QStringLiteral("明細ﾌﾟﾛﾊﾟﾃｨ(&M)")), "MnPEdit2");
    // The item runs only if both hooks are set and linePropertiesAllowed returns true, so a click
    // that arrives while the item is stale still does nothing.
    connect(lineProperties_, &QAction::triggered, this, ui::guard([this] {
        if (hooks_.linePropertiesAllowed && hooks_.linePropertiesAllowed()
            && hooks_.editLineProperties)
            hooks_.editLineProperties();
    }));
    // The states are refreshed each time the menu is about to open, not when it is built.
    connect(menu_, &QMenu::aboutToShow, this, ui::guard([this] { update(); }));
    QList<QWidget*> targets = boxes;
    // The grid is put first in the list of targets, ahead of the boxes.
    targets.prepend(&grid);
    for (QWidget* target : targets) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        // Each target gets its own lambda that captures the widget, so openOn knows which widget
        // was clicked; the call goes through ui::guarded because this signal carries a position
        // argument.
        connect(target, &QWidget::customContextMenuRequested, this,
            [this, target](const QPoint& at) { ui::guarded([&] { openOn(*target, at); }); });
    }
}

// `name` must end in '2'. update derives the twin's object name by replacing that last character
// with '1'.
void GridPopup::addEditItem(EditMenu::Item item, const char* name, const QString& caption)
{
    QAction* action = named(menu_->addAction(caption), name);
    editItems_[std::size_t(item)] = action;
    connect(action, &QAction::triggered, this, ui::guard([this, item] { edit_.run(item); }));
}

// The box the user clicked takes the focus first: the 編集 commands work on the focused one.
void GridPopup::openOn(QWidget& target, const QPoint& at)
{
    target.setFocus(Qt::MouseFocusReason);
    // A scroll area reports the click in its viewport's coordinates.
    const auto* area = qobject_cast<QAbstractScrollArea*>(&target);
    menu_->popup((area ? area->viewport() : &target)->mapToGlobal(at));
}

// 範囲指定 belongs to the window's range commands; it joins the popup above 明細ﾌﾟﾛﾊﾟﾃｨ.
void GridPopup::placeRangeItem()
{
    // The range action is found by object name anywhere under the window. A window without it
    // simply has no such item.
    QAction* range = window_.findChild<QAction*>(QStringLiteral("MnHani2"));
    // The contains check stops the action from being inserted again, because update runs every
    // time the menu opens.
    if (range && !menu_->actions().contains(range))
        menu_->insertAction(lineProperties_, range);
}

// findChildren searches the whole widget tree under `page`, not only direct children. The boxes
// are picked by type, ui::DataControl, not by name.
QList<QWidget*> dataAwareBoxes(QWidget& page)
{
    QList<QWidget*> boxes;
    for (QWidget* child : page.findChildren<QWidget*>()) {
        if (dynamic_cast<ui::DataControl*>(child))
            boxes.append(child);
    }
    return boxes;
}

// PopMn2Popup: the 編集 menu's opening rule runs, and each item takes its twin's state.
void GridPopup::update()
{
    placeRangeItem();
    // Emitting the 編集 menu's own aboutToShow lets its handlers set the twin actions' states before
    // they are copied below.
    emit edit_.menu()->aboutToShow();
    for (QAction* item : editItems_) {
        QString twin = item->objectName();
        // For example "Copy2" becomes "Copy1".
        twin.back() = QLatin1Char('1');
        const QAction* source = window_.findChild<QAction*>(twin);
        // An item whose twin is missing is disabled.
        item->setEnabled(source && source->isEnabled());
    }
    // This uses the same condition as the trigger handler, so the item is enabled only when it
    // would actually run.
    lineProperties_->setEnabled(bool(hooks_.editLineProperties) && hooks_.linePropertiesAllowed
        && hooks_.linePropertiesAllowed());
}

} // namespace rova::editor
