/*
 * Holds six QActions indexed by Item and decides on every call where a command goes. A focused
 * text box outside the grid comes first; on the detail page, the grid's cell editor (table input)
 * or whole lines come next; otherwise only the document undo can run. Opening the menu sets each
 * action's enabled state from enabled(). Closing it enables them all again, so shortcuts always
 * reach run(), which repeats the same check. A ready document undo takes precedence in run over
 * every other target.
 */
#include "features/editor/editmenu.h"

#include "controls/named.h"
#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/linecommands.h"
#include "platform/ui/datacontrol.h"
#include "platform/ui/fielddatalink.h"
#include "platform/ui/guarded.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace rova::editor {

namespace {

bool clipboardHoldsText()
{
    return !QApplication::clipboard()->text().isEmpty();
}

// These helpers take a widget from textTarget, which is a QLineEdit or a QPlainTextEdit, so
// anything that is not a line edit is cast as a plain text edit.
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
    // A box that is not a DataControl needs no edit state and counts as ready.
    auto* control = dynamic_cast<ui::DataControl*>(&text);
    return !control || control->link().edit();
}

void deleteSelection(QWidget& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&text)) {
        // QLineEdit::del removes the character after the cursor when nothing is selected; the
        // check limits Delete to a selection.
        if (edit->hasSelectedText())
            edit->del();
        return;
    }
    static_cast<QPlainTextEdit&>(text).textCursor().removeSelectedText();
}

constexpr std::size_t index(EditMenu::Item item)
{
    // The position of an item in items_ and in runOnText's slot table, following the enum order.
    return std::size_t(item);
}

} // namespace

EditMenu::EditMenu(QWidget& window, documents::EstimateDocument& document,
    controls::RecordGrid& grid, LineCommands& lines, Hooks hooks)
    : QObject(&window)
    , window_(window)
    , document_(document)
    , grid_(grid)
    , lines_(lines)
    , hooks_(std::move(hooks))
{
    menu_ = controls::named(new QMenu(QStringLiteral("編集(&E)"), &window), "Edit1");
    addItem(
        Item::Undo, "Undo1", QStringLiteral("元に戻す(&U)"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    menu_->addSeparator();
    addItem(Item::Cut, "Cut1", QStringLiteral("切り取り(&T)"), QKeySequence(Qt::CTRL | Qt::Key_X));
    addItem(Item::Copy, "Copy1", QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C));
    addItem(
        Item::Paste, "Paste1", QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V));
    addItem(Item::Delete, "Delete1", QStringLiteral("削除(&D)"), {});
    menu_->addSeparator();
    addItem(Item::SelectAll, "SelectAll1", QStringLiteral("すべて選択(&A)"), {});
    // The enabled states are computed only when the menu opens.
    connect(menu_, &QMenu::aboutToShow, this, ui::guard([this] { updateItems(); }));
    // Shortcuts reach the items while the menu is closed; run() checks them then.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : items_)
            action->setEnabled(true);
    });
}

void EditMenu::addItem(
    Item item, const char* name, const QString& caption, const QKeySequence& keys)
{
    auto* action = controls::named(new QAction(caption, &window_), name);
    action->setShortcut(keys);
    // The action belongs to the window, so its shortcut works while the menu is closed, and each
    // trigger goes through run().
    connect(action, &QAction::triggered, &window_, ui::guard([this, item] { run(item); }));
    menu_->addAction(action);
    items_[index(item)] = action;
}

void EditMenu::updateItems()
{
    for (std::size_t n = 0; n < items_.size(); ++n)
        items_[n]->setEnabled(enabled(Item(n)));
}

// ---- what each item works on ----

QWidget* EditMenu::textTarget() const
{
    QWidget* focus = window_.focusWidget();
    // Focus inside the grid belongs to cellEnabled and runOnCell, so it gives no text target.
    if (!focus || focus == &grid_ || grid_.isAncestorOf(focus))
        return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}

bool EditMenu::enabled(Item item) const
{
    if (QWidget* text = textTarget())
        return textEnabled(item, *text);
    // A text box wins over the grid; on the detail page, the 表形式 check chooses the cell editor or
    // whole lines.
    if (hooks_.detailPageShown())
        return hooks_.tableInput() ? cellEnabled(item) : lineEnabled(item);
    // Off the detail page with no text box, only Undo can be enabled, and only when the document
    // has an undo ready.
    return item == Item::Undo && document_.undoAvailable();
}

bool EditMenu::textEnabled(Item item, QWidget& text) const
{
    switch (item) {
    case Item::Undo:
        return document_.undoAvailable() || canUndo(text);
    case Item::Copy:
        return hasSelection(text);
    case Item::Cut:
    case Item::Delete:
        return hasSelection(text) && !readOnly(text);
    case Item::Paste:
        return clipboardHoldsText() && !readOnly(text);
    case Item::SelectAll:
        return true;
    }
    return false;
}

bool EditMenu::lineEnabled(Item item) const
{
    switch (item) {
    case Item::Undo:
        return document_.undoAvailable();
    case Item::Paste:
        // Paste into lines needs at most one selected row and a filled line clipboard. Cut, Copy,
        // Delete and SelectAll need a current line, that is, a line number other than 0.
        return grid_.selectedRows().count() <= 1 && document_.lineClipboardFilled();
    default:
        return lines_.currentLineNo() != 0;
    }
}

bool EditMenu::cellEnabled(Item item) const
{
    // Paste and SelectAll need the open cell editor; Cut, Copy and Delete need selected text in
    // the cell (SelLength above 0).
    const bool editorOpen = grid_.inplaceEditor() != nullptr;
    switch (item) {
    case Item::Undo:
        return document_.undoAvailable() || grid_.CanUndo() != 0;
    case Item::Paste:
        return editorOpen && clipboardHoldsText();
    case Item::SelectAll:
        return editorOpen;
    default:
        return grid_.SelLength() > 0;
    }
}

// ---- running ----

void EditMenu::run(Item item)
{
    if (!enabled(item))
        return;
    // Document undo wins over text and cell undo; it gets the current line number on the detail
    // page, else 0. Reaching the dispatch below without a text box means the detail page is shown,
    // since enabled() allows nothing else there but this undo.
    if (item == Item::Undo && document_.undoAvailable()) {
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

void EditMenu::runOnText(Item item, QWidget& text)
{
    // The slot names follow Item order; Delete has none and is handled by deleteSelection. Undo,
    // Cut, Paste and Delete change text, so a data-aware box's row must enter edit state first; if
    // it cannot, nothing happens.
    static constexpr const char* kSlots[] = {"undo", "cut", "copy", "paste", nullptr, "selectAll"};
    const bool changesText = item != Item::Copy && item != Item::SelectAll;
    if (changesText && !startEditing(text))
        return;
    if (item == Item::Delete)
        deleteSelection(text);
    else
        QMetaObject::invokeMethod(&text, kSlots[index(item)]);
}

void EditMenu::runOnLines(Item item)
{
    switch (item) {
    case Item::Copy:
        lines_.CopySelectedLines();
        break;
    case Item::Cut:
        lines_.CutSelectedLines();
        break;
    case Item::Delete:
        lines_.DeleteSelectedLines(true);
        break;
    case Item::Paste:
        lines_.pasteLines();
        break;
    case Item::SelectAll:
        lines_.SelectAllLines();
        break;
    case Item::Undo:
        // In line mode, Undo is enabled only with a document undo, which run has already handled.
        break;
    }
}

void EditMenu::runOnCell(Item item)
{
    switch (item) {
    case Item::Undo:
        grid_.Undo();
        break;
    case Item::Cut:
        grid_.CutToClipboard();
        break;
    case Item::Copy:
        grid_.CopyToClipboard();
        break;
    case Item::Paste:
        grid_.PasteFromClipboard();
        break;
    case Item::Delete:
        // Delete clears the selected text in the cell.
        grid_.ClearSelection();
        break;
    case Item::SelectAll:
        grid_.SelectAll();
        break;
    }
}

} // namespace rova::editor
