#pragma once

#include "controls/command.h"

namespace rova::controls {

/// Where features register the commands they own; the main window implements it and builds
/// its menus and tool bars from what was registered. Features see only this interface, never
/// the shell.
///
/// ```
/// registry.addCommand({.id = QStringLiteral("SpSave"), .caption = QStringLiteral("上書き保存"),
///     .enabledWhen = [](const CommandState& state) { return state.estimateOpen(); },
///     .action = [] { saveActiveEstimate(); }});
/// ```
class CommandRegistry {
public:
    virtual ~CommandRegistry() = default;

    /// Adds a command; an id registered twice is refused (std::logic_error).
    virtual void addCommand(Command command) = 0;
    /// Asks every command's rule again; call it after a change a rule depends on that the main
    /// window does not see itself (it refreshes after every command, on activation of a window
    /// and before a menu opens).
    virtual void refreshCommands() = 0;
};

} // namespace rova::controls
