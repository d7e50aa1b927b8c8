#pragma once

#include "controls/commandstate.h"

#include <QKeySequence>
#include <QString>

#include <functional>

namespace rova::controls {

/// When a command may run, asked over the state of the window that owns it.
template <class State> using BasicCommandRule = std::function<bool(const State&)>;

/// One menu item or tool button of a window. The id is the component's design name and
/// becomes the objectName of its action (and of its tool button); the window's layout places
/// it in a menu or on a tool bar by that id. `State` is what the rules read: the main
/// window's `CommandState`, an estimate window's own menu state.
///
/// A command with no action belongs to a part of the program not built yet: it is shown, and
/// it stays disabled whatever its rule says.
template <class State> struct BasicCommand {
    QString id;
    QString caption; ///< the text of the menu item or the tool button
    QKeySequence shortcut;
    QKeySequence otherShortcut; ///< a second key for the command; none when empty
    QString hint; ///< the tool tip; when empty, the caption's text
    std::function<bool(const State&)> enabledWhen; ///< empty: always enabled
    std::function<void()> action;
    bool checkable = false;
    bool checked = false; ///< the first checked state of a checkable command
    /// The checked state asked with the enabling rule, for a state kept outside the action
    /// (the active estimate's input mode); empty: the action keeps its own checked state.
    std::function<bool(const State&)> checkedWhen;
    /// Checkable commands of one radio group: checking one unchecks the others.
    QString radioGroup;
    bool hidden = false; ///< kept in its menu but never shown
};

/// The main window's commands and their rules.
using CommandRule = BasicCommandRule<CommandState>;
using Command = BasicCommand<CommandState>;

} // namespace rova::controls
