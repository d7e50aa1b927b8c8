#pragma once

#include "controls/commandstate.h"

#include <QKeySequence>
#include <QString>

#include <functional>

namespace rova::controls {

/// When a command may run, asked whenever the commands are brought up to date.
using CommandRule = std::function<bool(const CommandState&)>;

/// One menu item or tool button of the main window. The id is the component's design name and
/// becomes the objectName of its action (and of its tool button); the main window's layout
/// places it in a menu or on a tool bar by that id.
///
/// A command with no action belongs to a part of the program not built yet: it is shown, and
/// it stays disabled whatever its rule says.
struct Command {
    QString id;
    QString caption; ///< the text of the menu item or the tool button
    QKeySequence shortcut = {};
    QString hint = {}; ///< the tool tip; when empty, the caption's text
    CommandRule enabledWhen = {}; ///< empty: always enabled
    std::function<void()> action = {};
    bool checkable = false;
    bool checked = false; ///< the first checked state of a checkable command
    /// The checked state asked with the enabling rule, for a state kept per estimate (the
    /// active estimate's input mode); empty: the action keeps its own checked state.
    CommandRule checkedWhen = {};
    /// Checkable commands of one radio group: checking one unchecks the others.
    QString radioGroup = {};
    bool hidden = false; ///< kept in its menu but never shown
};

} // namespace rova::controls
