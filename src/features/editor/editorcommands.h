#pragma once

#include "controls/commandregistry.h"

namespace rova::editor {

/// Registers the estimate editor's commands on the main window's tool bars (the hierarchy,
/// range and price processing, special lines). They act on the active estimate window and need
/// one; those whose work arrives later have no action yet. Saving is the main window's.
void RegisterEditorCommands(controls::CommandRegistry& registry);

} // namespace rova::editor
