#pragma once

#include "features/editor/window/editormenustate.h"

namespace rova::editor {

/// The commands of the 編集 menu.
enum class EditItem { Undo, Cut, Copy, Paste, Delete, SelectAll };

/// Whether the 編集 command `item` has something to work on (Edit1Click): 元に戻す whenever the
/// estimate's undo snapshot is ready, else each by what its target holds.
bool editItemAllowed(EditItem item, const EditFacts& facts);

} // namespace rova::editor
