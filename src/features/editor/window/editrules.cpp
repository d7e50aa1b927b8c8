/*
 * Decides whether a 編集 command has something to work on. editItemAllowed picks one rule by the
 * facts' target: the text box, the grid's lines or the cell editor. With no target, only 元に戻す can
 * hold, and only while the undo snapshot is ready.
 */
#include "features/editor/window/editrules.h"

namespace rova::editor {

namespace {

bool textAllowed(EditItem item, const EditFacts& f)
{
    switch (item) {
    case EditItem::Undo:
        // A text box can undo through the estimate's snapshot or through its own undo.
        return f.undoSnapshot || f.textCanUndo;
    case EditItem::Copy:
        return f.textSelected;
    case EditItem::Cut:
    case EditItem::Delete:
        return f.textSelected && !f.textReadOnly;
    case EditItem::Paste:
        return f.clipboardText && !f.textReadOnly;
    case EditItem::SelectAll:
        return true;
    }
    // Reached only for a value outside EditItem, since every listed item returns above.
    return false;
}

bool linesAllowed(EditItem item, const EditFacts& f)
{
    switch (item) {
    case EditItem::Undo:
        return f.undoSnapshot;
    case EditItem::Paste:
        // Pasting lines needs copied lines and at most one marked line; with two or more marked
        // lines it is refused.
        return f.markedLines <= 1 && f.lineClipboard;
    default:
        // Cut, Copy, Delete and SelectAll on lines need a current line (number 0 means none).
        return f.currentLineNo != 0;
    }
}

bool cellsAllowed(EditItem item, const EditFacts& f)
{
    switch (item) {
    case EditItem::Undo:
        return f.undoSnapshot || f.cellCanUndo;
    case EditItem::Paste:
        return f.cellEditorOpen && f.clipboardText;
    case EditItem::SelectAll:
        return f.cellEditorOpen;
    default:
        // Cut, Copy and Delete in the cell editor need selected text.
        return f.cellSelected;
    }
}

} // namespace

bool editItemAllowed(EditItem item, const EditFacts& facts)
{
    switch (facts.target) {
    case EditTarget::Text:
        return textAllowed(item, facts);
    case EditTarget::Lines:
        return linesAllowed(item, facts);
    case EditTarget::Cells:
        return cellsAllowed(item, facts);
    case EditTarget::None:
        break;
    }
    return item == EditItem::Undo && facts.undoSnapshot;
}

} // namespace rova::editor
