// The snapshot of the estimate window its menu rules read: the page, the current line and
// column, the header's print title and tax modes, the material totals, the breakdown flag of
// the shown work item, the window's switches and the 編集 commands' target. Reading it changes
// nothing (no cursor moves).

#include "features/editor/window/estimateeditor.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "documents/estimatedocument.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/gridkeys.h"
#include "features/editor/grid/workitemnavigator.h"
#include "features/editor/materials/materialtotalspage.h"
#include "features/editor/window/editcommands.h"
#include "features/editor/window/editormenus.h"
#include "platform/db/table.h"

namespace rova::editor {

EditorMenuState EstimateEditor::menuState() const
{
    EditorMenuState state;
    state.page = EditorMenuState::Page(int(shownPage()));
    state.browsing = !document_.lines().isEditing();
    state.switches = switches_;
    addLineFacts(state);
    addHeaderFacts(state);
    addBreakdownFacts(state);
    state.orderPrintable = totals_->orderPrintable();
    state.materialPriceChangeable = totals_->priceChangeAllowed();
    state.edit = editCommands_->facts();
    return state;
}

void EstimateEditor::addLineFacts(EditorMenuState& state) const
{
    db::Table& lines = document_.lines();
    const controls::RecordGrid& grid = detail_->grid();
    const QWidget* focus = focusWidget();
    state.hasLines = lines.active() && !lines.isEmpty();
    state.gridFocused = focus && (focus == &grid || grid.isAncestorOf(focus));
    if (const db::Field* field = grid.selectedField())
        state.column = field->fieldName();
    if (state.hasLines || lines.isEditing()) {
        state.kind = lines.field(fld::fGyoKu).asInteger();
        state.code = lines.field(fld::fHinCD).asString().trimmed().toInt();
        state.lineNo = lines.field(fld::fGyoNo).asInteger();
    }
    state.onReferenceLine = keys_->onReferenceLine();
    state.shownWorkItem = state_.shownWorkItem;
}

void EstimateEditor::addHeaderFacts(EditorMenuState& state) const
{
    const db::Table& header = document_.header();
    if (!header.active())
        return;
    state.taxMode = header.field(fld::fZSyori).asInteger();
    state.invoice = header.field(fld::fPHyo).asString().trimmed() == QLatin1String("2");
    state.paymentInputMode = header.field(fld::fNyuKu).asInteger();
}

// The tree shows each work item's breakdown flag.
void EstimateEditor::addBreakdownFacts(EditorMenuState& state) const
{
    const std::optional<bool> printed = navigator_->shownPrinted(state_.shownWorkItem);
    state.breakdownApplies = printed.has_value();
    state.breakdownPrinted = printed.value_or(true);
}

bool EstimateEditor::commandAllowed(const QString& id) const
{
    return menus_ && menus_->allows(id);
}

void EstimateEditor::runCommand(const QString& id)
{
    menus_->run(id);
}

QList<controls::CommandEntry> EstimateEditor::commandListing() const
{
    return menus_->listing();
}

} // namespace rova::editor
