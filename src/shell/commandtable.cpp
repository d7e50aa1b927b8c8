/*
 * Stores the registered commands in registration order, with index_ giving each id's position in
 * commands_. Calling place for a command turns it into one QAction owned by the owner object.
 * placeAgain returns that same action for a further menu. refresh sets every placed action's
 * enabled and checked state from the command's rules, and listing and unplaced report what was
 * placed and what was not.
 */
#include "shell/commandtable.h"

#include "platform/ui/guarded.h"

#include <QAction>
#include <QActionGroup>

#include <stdexcept>

namespace rova::shell {

CommandTable::CommandTable(QObject& actionOwner, std::function<void()> afterEachCommand)
    : owner_(actionOwner)
    , afterEachCommand_(std::move(afterEachCommand))
{
}

void CommandTable::add(controls::Command command)
{
    if (command.id.isEmpty())
        throw std::logic_error("a command needs an id");
    if (index_.contains(command.id))
        throw std::logic_error("command registered twice: " + command.id.toStdString());
    // The index is the position the command is about to take; commands_ only grows, so stored
    // positions stay valid.
    index_.insert(command.id, commands_.size());
    commands_.push_back(std::move(command));
}

const controls::Command& CommandTable::find(const QString& id) const
{
    const auto found = index_.constFind(id);
    if (found == index_.cend())
        throw std::logic_error("no command registered as " + id.toStdString());
    // The reference points into commands_ and can be invalidated by the next add, which may
    // reallocate the vector.
    return commands_[*found];
}

QAction& CommandTable::place(const QString& id)
{
    const controls::Command& command = find(id);
    if (actions_.contains(id))
        throw std::logic_error("command placed twice: " + id.toStdString());
    auto* action = new QAction(command.caption, &owner_);
    action->setObjectName(command.id);
    action->setShortcut(command.shortcut);
    if (!command.hint.isEmpty())
        action->setToolTip(command.hint);
    action->setCheckable(command.checkable);
    action->setChecked(command.checked);
    action->setVisible(!command.hidden);
    // Stays disabled until refresh asks the command's rules; a command without an action stays
    // disabled there too.
    action->setEnabled(false);
    if (!command.radioGroup.isEmpty())
        joinRadioGroup(*action, command.radioGroup);
    if (command.action) {
        // Connected before the after-each hook, so on trigger the command runs first and the hook
        // second.
        QObject::connect(action, &QAction::triggered, &owner_, ui::guard(command.action));
        if (afterEachCommand_)
            QObject::connect(action, &QAction::triggered, &owner_, ui::guard(afterEachCommand_));
    }
    actions_.insert(id, action);
    placed_.append(id);
    return *action;
}

QAction& CommandTable::placeAgain(const QString& id)
{
    QAction* placed = actions_.value(id);
    if (!placed)
        throw std::logic_error("command not placed yet: " + id.toStdString());
    return *placed;
}

void CommandTable::joinRadioGroup(QAction& action, const QString& group)
{
    // Taking the reference inserts a null entry for a new group name, so the first action of a
    // group creates its QActionGroup and later ones join it.
    QActionGroup*& actions = radioGroups_[group];
    if (!actions)
        actions = new QActionGroup(&owner_);
    actions->addAction(&action);
}

QAction* CommandTable::action(const QString& id) const
{
    return actions_.value(id);
}

void CommandTable::refresh(const controls::CommandState& state)
{
    for (const QString& id : placed_) {
        const controls::Command& command = find(id);
        const bool allowed = !command.enabledWhen || command.enabledWhen(state);
        QAction* action = actions_.value(id);
        action->setEnabled(command.action && allowed);
        if (command.checkedWhen)
            action->setChecked(command.checkedWhen(state));
    }
}

QList<CommandTable::Entry> CommandTable::listing() const
{
    QList<Entry> entries;
    for (const QString& id : placed_) {
        const QAction* action = actions_.value(id);
        entries.append({id, action->text(), action->isEnabled(), bool(find(id).action)});
    }
    return entries;
}

QStringList CommandTable::unplaced() const
{
    QStringList ids;
    for (const controls::Command& command : commands_) {
        if (!actions_.contains(command.id))
            ids.append(command.id);
    }
    return ids;
}

} // namespace rova::shell
