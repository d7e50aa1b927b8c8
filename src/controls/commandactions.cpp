/*
 * Turns command looks into QActions and submenu actions owned by one object. A second placement of
 * an id is refused, and each placement is recorded in order. Both kinds of action start disabled;
 * the command table enables them later by its rules. Actions that share a radio group name join
 * one QActionGroup, made on first use.
 */
#include "controls/commandactions.h"

#include "platform/ui/guarded.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <stdexcept>

namespace rova::controls {

namespace {

void applyLook(QAction& action, const CommandLook& look)
{
    action.setObjectName(look.id);
    // With no second key the action gets a single shortcut; otherwise both keys trigger it.
    if (look.otherShortcut.isEmpty())
        action.setShortcut(look.shortcut);
    else
        action.setShortcuts({look.shortcut, look.otherShortcut});
    if (!look.hint.isEmpty())
        action.setToolTip(look.hint);
    action.setCheckable(look.checkable);
    action.setChecked(look.checked);
    action.setVisible(!look.hidden);
    action.setEnabled(false);
}

} // namespace

CommandActions::CommandActions(QObject& owner, QString scope)
    : owner_(owner)
    , scope_(std::move(scope))
{
}

QString CommandActions::scoped(const QString& id) const
{
    // A scope of "main" and an id of "K11" give "main.K11".
    return scope_ + QLatin1Char('.') + id;
}

QAction& CommandActions::make(
    const CommandLook& look, const std::function<void()>& run, const std::function<void()>& after)
{
    refuseTwice(look.id);
    auto* action = new QAction(look.caption, &owner_);
    QAction& placedAction = remember(look.id, action);
    applyLook(placedAction, look);
    if (!look.radioGroup.isEmpty())
        joinRadioGroup(placedAction, look.radioGroup);
    // The slots connect in this order, so a trigger runs the command's work before the after-step;
    // an empty slot is skipped.
    for (const std::function<void()>& slot : {run, after}) {
        if (slot)
            QObject::connect(action, &QAction::triggered, &owner_, ui::guard(slot));
    }
    return placedAction;
}

QMenu& CommandActions::makeMenu(const CommandLook& look, QWidget& parent)
{
    refuseTwice(look.id);
    auto* menu = new QMenu(look.caption, &parent);
    menu->setObjectName(look.id);
    QAction& action = remember(look.id, menu->menuAction());
    // The submenu's own widget follows its item.
    QObject::connect(&action, &QAction::enabledChanged, menu, &QWidget::setEnabled);
    action.setEnabled(false);
    menus_.insert(look.id);
    return *menu;
}

void CommandActions::refuseTwice(const QString& id) const
{
    if (actions_.contains(id))
        throw std::logic_error("command placed twice: " + id.toStdString());
}

QAction& CommandActions::remember(const QString& id, QAction* action)
{
    actions_.insert(id, action);
    order_.append(id);
    return *action;
}

QAction& CommandActions::placed(const QString& id) const
{
    QAction* found = actions_.value(id);
    if (!found)
        throw std::logic_error("command not placed yet: " + id.toStdString());
    return *found;
}

void CommandActions::joinRadioGroup(QAction& action, const QString& group)
{
    // The reference into the hash lets the first use of a group name create its QActionGroup in
    // place.
    QActionGroup*& actions = radioGroups_[group];
    if (!actions)
        actions = new QActionGroup(&owner_);
    actions->addAction(&action);
}

} // namespace rova::controls
