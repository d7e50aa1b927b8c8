#pragma once

#include "controls/commandregistry.h"

#include <functional>

namespace rova::editor {

class EstimateEditor;

/// The active estimate window, or null when none is open.
using ActiveEditor = std::function<EstimateEditor*()>;

/// Registers the estimate editor's commands on the main window's tool bars (the hierarchy,
/// range and price processing, special lines). They act on the active estimate window
/// (`activeEditor`) and need one; those whose work arrives later have no action yet and stay
/// disabled. Saving is the main window's.
void RegisterEditorCommands(controls::CommandRegistry& registry, ActiveEditor activeEditor);

} // namespace rova::editor
