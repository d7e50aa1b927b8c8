#pragma once

namespace rova::editor {

class CodeGuideWindow;
class EstimateEditor;

/// How a pick in the code guide ended.
enum class GuidePick {
    Written, ///< the entry went into the estimate window
    NotApplicable, ///< the estimate window's focused box or column takes no entry of this list
    Refused, ///< the current line takes no value of this list; the focus stays in the guide
};

/// PickGuideCode: writes the code guide's current entry into `editor`, the active estimate
/// window, by the rules of the guide's list: a header list into the focused cover box (the
/// header in edit; the focus moves on to the box of the next field where the list says so),
/// a line list into the current line's field when the detail grid's current column shows it.
/// An item kind or a supplier is refused on a line referring to a work item, a supplier
/// also on a tax, subtotal or note line.
GuidePick PickGuideCode(EstimateEditor& editor, const CodeGuideWindow& guide);

} // namespace rova::editor
