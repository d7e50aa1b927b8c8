#pragma once

namespace rova::editor {

class EstimateEditor;

/// PickGuideItem's write: when `editor`'s focused control is its detail grid with the code
/// column current, the item code goes into the current line's code as if it were typed after
/// a search (CodeEntryMode 2), so the code entry fills the line; the grid's column-enter
/// handler runs. False when the window takes no item code now.
bool PickItemCode(EstimateEditor& editor, int code);

} // namespace rova::editor
