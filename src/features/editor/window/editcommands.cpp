/*
 * Dispatches the edit commands undo, cut, copy, paste, delete and select all to one of three
 * targets. These are a focused text box outside the grid, the grid's cells while table input is
 * on, or the marked lines otherwise. facts gathers the state a menu needs and run executes an
 * item, with the document's bulk-change undo taking precedence over every target. clipboardText_
 * caches whether the clipboard holds text and is reset on each clipboard change.
 */
#include "features/editor/window/editcommands.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/window/linecommands.h"
#include "platform/ui/datacontrol.h"
#include "platform/ui/fielddatalink.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace rova::editor {

namespace {

// Anything that is not a QLineEdit is taken as a QPlainTextEdit, the only other kind textTarget
// returns.
bool hasSelection(QWidget& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&text))
        return edit->hasSelectedText();
    return static_cast<QPlainTextEdit&>(text).textCursor().hasSelection();
}

bool canUndo(QWidget& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&text))
        return edit->isUndoAvailable();
    return static_cast<QPlainTextEdit&>(text).document()->isUndoAvailable();
}

bool readOnly(QWidget& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&text))
        return edit->isReadOnly();
    return static_cast<QPlainTextEdit&>(text).isReadOnly();
}

/// A data-aware box puts its row into edit state before its text changes; false when it
/// cannot.
bool startEditing(QWidget& text)
{
    // A box that is not a DataControl needs no edit state; one whose link cannot enter edit blocks
    // the change.
    auto* control = dynamic_cast<ui::DataControl*>(&text);
    return !control || control->link().edit();
}

void deleteSelection(QWidget& text)
{
    // QLineEdit::del deletes the character after the cursor when nothing is selected, so the check
    // keeps Delete to the selection.
    if (auto* edit = qobject_cast<QLineEdit*>(&text)) {
        if (edit->hasSelectedText())
            edit->del();
        return;
    }
    static_cast<QPlainTextEdit&>(text).textCursor().removeSelectedText();
}

} // namespace

EditCommands::EditCommands(QWidget& window, documents::EstimateDocument& document,
    controls::RecordGrid& grid, LineCommands& lines, Hooks hooks)
    : window_(window)
    , document_(document)
    , grid_(grid)
    , lines_(lines)
    , hooks_(std::move(hooks))
{
    // The window is the connection's context, so the cache reset ends with the window.
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, &window,
        [this] { clipboardText_.reset(); });
}

// ---- what the commands work on ----

QWidget* EditCommands::textTarget() const
{
    QWidget* focus = window_.focusWidget();
    // The grid and any child of it, such as its in-place editor, count as no text target, so cell
    // editing goes through the grid's own commands.
    if (!focus || focus == &grid_ || grid_.isAncestorOf(focus))
        return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}

EditTarget EditCommands::target() const
{
    if (textTarget())
        return EditTarget::Text;
    // Without the detail page shown there is no grid target.
    if (!hooks_.detailPageShown())
        return EditTarget::None;
    return hooks_.tableInput() ? EditTarget::Cells : EditTarget::Lines;
}

EditFacts EditCommands::facts() const
{
    EditFacts facts;
    facts.target = target();
    facts.undoSnapshot = document_.undoAvailable();
    // The clipboard is only read for the text and cell targets, the ones that can paste text.
    if (facts.target == EditTarget::Text || facts.target == EditTarget::Cells)
        facts.clipboardText = clipboardHoldsText();
    if (QWidget* text = textTarget())
        addTextFacts(facts, *text);
    else if (facts.target != EditTarget::None)
        addGridFacts(facts);
    return facts;
}

bool EditCommands::clipboardHoldsText() const
{
    // Read once and kept until the next clipboard change resets it.
    if (!clipboardText_)
        clipboardText_ = !QApplication::clipboard()->text().isEmpty();
    return *clipboardText_;
}

void EditCommands::addTextFacts(EditFacts& facts, QWidget& text) const
{
    facts.textCanUndo = canUndo(text);
    facts.textSelected = hasSelection(text);
    facts.textReadOnly = readOnly(text);
}

void EditCommands::addGridFacts(EditFacts& facts) const
{
    facts.currentLineNo = lines_.currentLineNo();
    facts.markedLines = grid_.selectedRows().countIn(document_.lines());
    facts.lineClipboard = document_.lineClipboardFilled();
    facts.cellEditorOpen = grid_.inplaceEditor() != nullptr;
    facts.cellCanUndo = grid_.CanUndo() != 0;
    facts.cellSelected = grid_.SelLength() > 0;
}

// ---- running ----

void EditCommands::run(EditItem item)
{
    // A document undo snapshot wins over the box's or cell's own undo; the current line number is
    // passed only while the detail page is shown, otherwise 0.
    if (item == EditItem::Undo && document_.undoAvailable()) {
        lines_.undoBulkChange(hooks_.detailPageShown() ? lines_.currentLineNo() : 0);
        return;
    }
    if (QWidget* text = textTarget())
        runOnText(item, *text);
    else if (hooks_.tableInput())
        runOnCell(item);
    else
        runOnLines(item);
}

void EditCommands::runOnText(EditItem item, QWidget& text)
{
    // Indexed by the EditItem value, so the order must follow that enum; Delete takes the branch
    // below and never reaches the array.
    static constexpr const char* kSlots[] = {"undo", "cut", "copy", "paste", nullptr, "selectAll"};
    // Copy and select all leave the text as it is, so they need no edit state.
    const bool changesText = item != EditItem::Copy && item != EditItem::SelectAll;
    if (changesText && !startEditing(text))
        return;
    if (item == EditItem::Delete)
        deleteSelection(text);
    else
        QMetaObject::invokeMethod(&text, kSlots[std::size_t(item)]);
}

void EditCommands::runOnLines(EditItem item)
{
    switch (item) {
    case EditItem::Copy:
        lines_.CopySelectedLines();
        break;
    case EditItem::Cut:
        lines_.CutSelectedLines();
        break;
    case EditItem::Delete:
        lines_.DeleteSelectedLines(true);
        break;
    case EditItem::Paste:
        lines_.pasteLines();
        break;
    case EditItem::SelectAll:
        lines_.SelectAllLines();
        break;
    // Undo with no document snapshot does nothing on lines.
    case EditItem::Undo:
        break;
    }
}

void EditCommands::runOnCell(EditItem item)
{
    switch (item) {
    case EditItem::Undo:
        grid_.Undo();
        break;
    case EditItem::Cut:
        grid_.CutToClipboard();
        break;
    case EditItem::Copy:
        grid_.CopyToClipboard();
        break;
    case EditItem::Paste:
        grid_.PasteFromClipboard();
        break;
    case EditItem::Delete:
        // Delete clears the selected text of the current cell.
        grid_.ClearSelection();
        break;
    case EditItem::SelectAll:
        grid_.SelectAll();
        break;
    }
}

} // namespace rova::editor
