/*
 * Reads the current line's kind, code and table-input flag and passes them to LineCellRules to
 * decide whether a field is editable. It also reads the header's tax settings, and it records or
 * clears the column of a refused cell in the shared posting state. Each hook is checked before it
 * is called, so an empty hook is skipped and a fallback value is returned.
 */
#include "features/editor/grid/linecellcontext.h"
#include "model/schema/fieldnames.h"

#include "features/editor/grid/linecellrules.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace rova::editor {

LineCellContext::LineCellContext(db::Table& lines, db::Table& header, db::Table& workItems,
    LinePostingState& state, LineCellHooks hooks)
    : lines_(lines)
    , header_(header)
    , workItems_(workItems)
    , state_(state)
    , hooks_(std::move(hooks))
{
}

int LineCellContext::lineKind() const
{
    return lines_.field(fld::fGyoKu).asInteger();
}

int LineCellContext::lineCode() const
{
    return model::decimalTextInt(lines_.field(fld::fHinCD).asString());
}

bool LineCellContext::tableInput() const
{
    // With no tableInput hook set, this counts as line mode (false).
    return hooks_.tableInput && hooks_.tableInput();
}

bool LineCellContext::editable(const db::Field& field) const
{
    return LineCellRules::LineFieldEditable(
        field.fieldName(), lineKind(), lineCode(), tableInput());
}

int LineCellContext::currentColumn() const
{
    // Column 0 stands in when no currentColumn hook is set, so a refusal then records column 0.
    return hooks_.currentColumn ? hooks_.currentColumn() : 0;
}

void LineCellContext::refuse(ui::MsgKind kind, const QString& text) const
{
    ui::Messages::show(kind, text, ui::MsgButtons::Ok);
    // The column is stored after the message call returns, so errorColumn holds the cell that was
    // current when the refusal was shown.
    state_.errorColumn = currentColumn();
}

void LineCellContext::clearRefusal() const
{
    state_.errorColumn = LinePostingState::NoErrorColumn;
}

int LineCellContext::taxRate() const
{
    return header_.field(fld::fZRitsu).asInteger();
}

model::RoundingMode LineCellContext::taxRounding() const
{
    const int mode = model::decimalTextInt(header_.field(fld::fZHasu).asString());
    // A stored rounding of 0 is taken as mode 1, so "0" and "1" round alike, while "2" stays 2.
    return model::RoundingMode(mode == 0 ? 1 : mode);
}

model::TaxMode LineCellContext::taxMode() const
{
    return model::TaxMode(model::decimalTextInt(header_.field(fld::fZSyori).asString()));
}

} // namespace rova::editor
