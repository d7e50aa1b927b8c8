#pragma once

#include "controls/command.h"
#include "controls/commandactions.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class QMenu;
class QObject;
class QWidget;

namespace rova::controls {

/// A window's commands: every menu item and tool button, each made into one QAction when the
/// window's layout places it. Enabled means the command works (it has an action) and its rule
/// holds over the window's `State`, which the table reads from `currentState` whenever it
/// asks the rules; a triggered command runs only when that is so at that moment.
template <class State> class BasicCommandTable {
public:
    using Command = BasicCommand<State>;
    using StateSource = std::function<const State&()>;

    /// `actionOwner` owns the actions; `scope` names the window in listings;
    /// `afterEachCommand` runs after any command has run.
    BasicCommandTable(QObject& actionOwner, QString scope, StateSource currentState,
        std::function<void()> afterEachCommand = {})
        : actions_(actionOwner, std::move(scope))
        , state_(std::move(currentState))
        , afterEachCommand_(std::move(afterEachCommand))
    {
    }

    /// Adds a command; an empty or duplicate id is refused (std::logic_error).
    void add(Command command)
    {
        if (command.id.isEmpty())
            throw std::logic_error("a command needs an id");
        if (index_.contains(command.id))
            throw std::logic_error("command registered twice: " + command.id.toStdString());
        index_.insert(command.id, commands_.size());
        commands_.push_back(std::move(command));
    }

    /// Makes the action of the command `id` for its place in a menu or on a tool bar; an id
    /// never registered or placed twice is refused (std::logic_error).
    QAction& place(const QString& id)
    {
        const Command& command = find(id);
        std::function<void()> run;
        if (command.action)
            run = [this, id] { runTriggered(id); };
        return actions_.make(
            lookOf(command), run, command.action ? afterEachCommand_ : std::function<void()>{});
    }
    /// Makes the submenu of the command `id` (a command without action, enabled by its rule)
    /// in `parent`.
    QMenu& placeMenu(const QString& id, QWidget& parent)
    {
        return actions_.makeMenu(lookOf(find(id)), parent);
    }
    /// The action of a command placed already, for a second menu that repeats it (a popup
    /// repeating a menu's item); an id not placed yet is refused.
    QAction& placeAgain(const QString& id) { return actions_.placed(id); }

    /// The action of the command `id`; null when it has none (yet).
    QAction* action(const QString& id) const { return actions_.action(id); }

    /// The command `id` works and its rule holds now.
    bool allows(const QString& id) const
    {
        const auto found = index_.constFind(id);
        return found != index_.cend() && allowed(commands_[*found], state_());
    }
    /// Runs the command `id` when it is allowed now.
    void run(const QString& id)
    {
        if (allows(id))
            find(id).action();
    }

    /// Asks every placed command's rules: enabled, and checked where a rule says so.
    void refresh()
    {
        const State& state = state_();
        for (const QString& id : actions_.order()) {
            const Command& command = find(id);
            QAction* action = actions_.action(id);
            action->setEnabled(allowed(command, state));
            if (command.checkedWhen)
                action->setChecked(command.checkedWhen(state));
        }
    }
    /// Enables every placed command that works whatever its rule says, so that its shortcut
    /// reaches it; it still runs only when its rule holds.
    void enableWorkingCommands()
    {
        for (const QString& id : actions_.order())
            actions_.action(id)->setEnabled(works(find(id)));
    }

    /// Every placed command, in the order of its place, enabled as its rule says now (a hidden
    /// one never is, as its action).
    QList<CommandEntry> listing() const
    {
        QList<CommandEntry> entries;
        const State& state = state_();
        for (const QString& id : actions_.order()) {
            const Command& command = find(id);
            entries.append({actions_.scoped(id), actions_.action(id)->text(),
                allowed(command, state) && !command.hidden, works(command)});
        }
        return entries;
    }
    /// Ids registered but placed nowhere.
    QStringList unplaced() const
    {
        QStringList ids;
        for (const Command& command : commands_) {
            if (!actions_.action(command.id))
                ids.append(command.id);
        }
        return ids;
    }

private:
    static CommandLook lookOf(const Command& command)
    {
        return {command.id, command.caption, command.shortcut, command.otherShortcut, command.hint,
            command.checkable, command.checked, command.radioGroup, command.hidden};
    }

    const Command& find(const QString& id) const
    {
        const auto found = index_.constFind(id);
        if (found == index_.cend())
            throw std::logic_error("no command registered as " + id.toStdString());
        return commands_[*found];
    }

    bool works(const Command& command) const
    {
        return bool(command.action) || actions_.holdsMenu(command.id);
    }

    bool allowed(const Command& command, const State& state) const
    {
        return works(command) && (!command.enabledWhen || command.enabledWhen(state));
    }

    // A checkable command refused now keeps the checked state it had.
    void runTriggered(const QString& id)
    {
        const Command& command = find(id);
        if (allowed(command, state_())) {
            command.action();
            return;
        }
        QAction* action = actions_.action(id);
        if (action->isCheckable() && !command.checkedWhen)
            action->setChecked(!action->isChecked());
    }

    CommandActions actions_;
    StateSource state_;
    std::function<void()> afterEachCommand_;
    std::vector<Command> commands_;
    QHash<QString, std::size_t> index_;
};

/// The main window's command table.
using CommandTable = BasicCommandTable<CommandState>;

} // namespace rova::controls
