/*
 * Gives the line-cell checks one view of the current detail line, the estimate header and the
 * shared posting state. Line kind and code come from the lines row, tax settings come from the
 * header row, and table input and the current column come from optional hooks. refuse shows a
 * message and stores the current column as the error column; clearRefusal puts back NoErrorColumn.
 */
#include "workspace/linecellcontext.h"

#include "core/engine/decimaltext.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "workspace/linecellrules.h"
#include "workspace/linepostingstate.h"

namespace rova::workspace {

LineCellContext::LineCellContext(db::Table& lines, db::Table& header, db::Table& workItems,
    LinePostingState& state, LineCellHooks hooks)
    : lines(lines)
    , header(header)
    , workItems(workItems)
    , state(state)
    , hooks(std::move(hooks))
{
}

int LineCellContext::lineKind() const
{
    return lines.field("fGyoKu").asInteger();
}

int LineCellContext::lineCode() const
{
    return core::decimalTextInt(lines.field("fHinCD").asString());
}

bool LineCellContext::tableInput() const
{
    // An unset hook reads as false instead of being called.
    return hooks.tableInput && hooks.tableInput();
}

bool LineCellContext::editable(const db::Field& field) const
{
    return LineCellRules::LineFieldEditable(
        field.fieldName(), lineKind(), lineCode(), tableInput());
}

int LineCellContext::currentColumn() const
{
    return hooks.currentColumn ? hooks.currentColumn() : 0;
}

void LineCellContext::refuse(ui::MsgKind kind, const QString& text) const
{
    ui::Messages::show(kind, text, ui::MsgButtons::Ok);
    state.errorColumn = currentColumn();
}

void LineCellContext::clearRefusal() const
{
    state.errorColumn = LinePostingState::NoErrorColumn;
}

int LineCellContext::taxRate() const
{
    return header.field("fZRitsu").asInteger();
}

int LineCellContext::taxRounding() const
{
    const int mode = core::decimalTextInt(header.field("fZHasu").asString());
    // A mode that reads as 0 becomes 1, so callers never receive 0.
    return mode == 0 ? 1 : mode;
}

int LineCellContext::taxMode() const
{
    return core::decimalTextInt(header.field("fZSyori").asString());
}

} // namespace rova::workspace
