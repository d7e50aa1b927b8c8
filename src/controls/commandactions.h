#pragma once

#include <QHash>
#include <QKeySequence>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QObject;
class QWidget;

namespace rova::controls {

/// How a command's action looks: everything of a command but its rules and its work.
struct CommandLook {
    QString id;
    QString caption;
    QKeySequence shortcut;
    QKeySequence otherShortcut;
    QString hint;
    bool checkable = false;
    bool checked = false;
    QString radioGroup;
    bool hidden = false;
};

/// One command as a listing shows it.
struct CommandEntry {
    QString id; ///< scoped by its window: "main.K11", "editor.K11"
    QString caption;
    bool enabled = false;
    bool works = false; ///< the command has an action (or holds a submenu)
};

/// The actions of one window's commands, made once at their place, in the order of their
/// places. `scope` names the window in listings ("main", "editor"); the actions' objectNames
/// stay the bare ids.
class CommandActions {
public:
    CommandActions(QObject& owner, QString scope);

    const QString& scope() const { return scope_; }
    /// "scope.id".
    QString scoped(const QString& id) const;

    /// Makes the action of `look`; `run` runs when it is triggered, then `after` (either may
    /// be empty). An id placed twice is refused (std::logic_error).
    QAction& make(const CommandLook& look, const std::function<void()>& run,
        const std::function<void()>& after);
    /// Makes the submenu of `look` in `parent`; its menu action stands for the command.
    QMenu& makeMenu(const CommandLook& look, QWidget& parent);
    /// The action placed for `id`; an id not placed yet is refused (std::logic_error).
    QAction& placed(const QString& id) const;
    /// The action of `id`; null when it is not placed.
    QAction* action(const QString& id) const { return actions_.value(id); }
    bool holdsMenu(const QString& id) const { return menus_.contains(id); }
    /// The placed ids in the order of their places.
    const QStringList& order() const { return order_; }

private:
    void refuseTwice(const QString& id) const;
    QAction& remember(const QString& id, QAction* action);
    void joinRadioGroup(QAction& action, const QString& group);

    QObject& owner_;
    QString scope_;
    QStringList order_;
    QHash<QString, QAction*> actions_;
    QSet<QString> menus_;
    QHash<QString, QActionGroup*> radioGroups_;
};

} // namespace rova::controls
