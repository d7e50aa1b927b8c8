#pragma once

#include "controls/command.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QObject;

namespace rova::shell {

/// The main window's commands: every menu item and tool button, registered by the main window
/// itself and by the features, each made into one QAction when the layout places it. The
/// table keeps each action enabled exactly when the command works (it has an action) and its
/// rule holds.
class CommandTable {
public:
    /// One command as a listing shows it.
    struct Entry {
        QString id;
        QString caption;
        bool enabled = false;
        bool works = false; ///< the command has an action
    };

    /// `actionOwner` owns the actions; `afterEachCommand` runs after any command has run.
    CommandTable(QObject& actionOwner, std::function<void()> afterEachCommand);

    /// Adds a command; an empty or duplicate id is refused (std::logic_error).
    void add(controls::Command command);
    /// Makes the action of the command `id` for its place in a menu or on a tool bar; an id
    /// never registered or placed twice is refused (std::logic_error).
    QAction& place(const QString& id);
    /// The action of a command placed already, for a second menu that repeats it (an estimate
    /// window's ﾌｧｲﾙ menu repeats 新規作成, 開く and 終了); an id not placed yet is refused.
    QAction& placeAgain(const QString& id);

    /// The action of the command `id`; null when it has none (yet).
    QAction* action(const QString& id) const;
    /// Asks every placed command's rules: enabled, and checked where a rule says so.
    void refresh(const controls::CommandState& state);

    /// Every placed command, in the order of its place.
    QList<Entry> listing() const;
    /// Ids registered but placed nowhere.
    QStringList unplaced() const;

private:
    const controls::Command& find(const QString& id) const;
    void joinRadioGroup(QAction& action, const QString& group);

    QObject& owner_;
    std::function<void()> afterEachCommand_;
    std::vector<controls::Command> commands_;
    QHash<QString, std::size_t> index_;
    QList<QString> placed_;
    QHash<QString, QAction*> actions_;
    QHash<QString, QActionGroup*> radioGroups_;
};

} // namespace rova::shell
