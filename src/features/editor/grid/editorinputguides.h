#pragma once

namespace rova::editor {

/// Input-guide codes the detail page shows in the status bar (see controls::ShowInputGuide).
enum EditorInputGuide : int {
    WorkItemCodeGuide = 24, ///< a work-item number is typed into the code cell
    ItemCodeGuide = 26, ///< an item code or number is typed into the code cell
    PickedItemGuide = 27, ///< an item number was not found: pick it in the guide
    BrowseGuide = 38, ///< lines are selected, not edited
};

} // namespace rova::editor
