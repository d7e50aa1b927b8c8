#pragma once

#include "controls/command.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QAction;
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
    /// Makes the action of the command `id` for its one place in a menu or on a tool bar;
    /// an id never registered or placed twice is refused (std::logic_error).
    QAction& place(const QString& id);

    /// The action of the command `id`; null when it has none (yet).
    QAction* action(const QString& id) const;
    /// Asks every placed command's rule and enables its action accordingly.
    void refresh(const controls::CommandState& state);

    /// Every placed command, in the order of its place.
    QList<Entry> listing() const;
    /// Ids registered but placed nowhere.
    QStringList unplaced() const;

private:
    const controls::Command& find(const QString& id) const;

    QObject& owner_;
    std::function<void()> afterEachCommand_;
    std::vector<controls::Command> commands_;
    QHash<QString, std::size_t> index_;
    QList<QString> placed_;
    QHash<QString, QAction*> actions_;
};

} // namespace rova::shell
