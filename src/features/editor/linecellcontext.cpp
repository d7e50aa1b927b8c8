/*
 * Gives the line-cell handlers one view of the lines, header and work-item tables and the shared
 * posting state. It answers the current line's kind and code, whether a field may be edited under
 * LineCellRules, and the header's tax settings. Refusing a cell shows a message and records the
 * grid column in the state, and clearRefusal resets it.
 */
#include "features/editor/linecellcontext.h"
#include "model/schema/fieldnames.h"

#include "features/editor/linecellrules.h"
#include "features/editor/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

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
    return lines.field(fld::fGyoKu).asInteger();
}

int LineCellContext::lineCode() const
{
    return model::decimalTextInt(lines.field(fld::fHinCD).asString());
}

bool LineCellContext::tableInput() const
{
    // An unset hook counts as no table input.
    return hooks.tableInput && hooks.tableInput();
}

bool LineCellContext::editable(const db::Field& field) const
{
    return LineCellRules::LineFieldEditable(
        field.fieldName(), lineKind(), lineCode(), tableInput());
}

int LineCellContext::currentColumn() const
{
    // Without a column hook a refusal is recorded against column 0.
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
    return header.field(fld::fZRitsu).asInteger();
}

model::RoundingMode LineCellContext::taxRounding() const
{
    const int mode = model::decimalTextInt(header.field(fld::fZHasu).asString());
    // A rounding code of 0 is read as 1; any other number passes through unchanged.
    return model::RoundingMode(mode == 0 ? 1 : mode);
}

model::TaxMode LineCellContext::taxMode() const
{
    return model::TaxMode(model::decimalTextInt(header.field(fld::fZSyori).asString()));
}

} // namespace rova::editor
