#pragma once

#include "controls/commandregistry.h"

namespace rova::shell {

/// Registers the commands of parts of the program not built yet (the estimate list, the
/// masters, the reports, the guides, the tools, help, mail and printing) without an action,
/// so the menus and tool bars show them disabled. A part that arrives registers its commands
/// itself and its entries leave this list.
void RegisterLaterCommands(controls::CommandRegistry& registry);

} // namespace rova::shell
