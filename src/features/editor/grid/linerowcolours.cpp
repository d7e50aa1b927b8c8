/*
 * Colours the detail grid's cells by line kind. The constructor reads one Style per kind from the
 * settings record. For each drawn cell, apply chooses among the marked-row colours, the grid's own
 * focus colours, the kind's style and the work-item title style. apply also records in
 * LinePostingState which line is being edited, and later cells of that line read it.
 */
#include "features/editor/grid/linerowcolours.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/linekindstyles.h"
#include "model/settingsrow.h"
#include "model/storedcolor.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/ui/griddrawcell.h"

namespace rova::editor {

namespace {

// An empty setting yields no colour, so the grid keeps its own colour for that part.
std::optional<QColor> storedColour(const model::SettingsRow& settings, const QString& field)
{
    if (settings.isEmpty(field))
        return std::nullopt;
    return model::StoredColor::toQColor(settings.integer(field));
}

bool isLineNumberColumn(const ui::GridDrawCell& cell)
{
    return cell.field && cell.field->fieldName().compare(fld::fGyoNo, Qt::CaseInsensitive) == 0;
}

} // namespace

LineRowColours::LineRowColours(const model::SettingsRow& settings)
{
    using model::LineKindStyles;
    for (const model::LineKindStyle& entry : LineKindStyles::defaults()) {
        Style& style = styles_[entry.kind];
        style.text = storedColour(settings, LineKindStyles::textField(entry.kind));
        style.background = storedColour(settings, LineKindStyles::backgroundField(entry.kind));
        style.bold = settings.boolean(LineKindStyles::boldField(entry.kind));
    }
}

const LineRowColours::Style& LineRowColours::style(int kind) const
{
    // A kind without settings gets an empty Style: no colours and not bold.
    static const Style none;
    const auto found = styles_.find(kind);
    return found == styles_.end() ? none : found->second;
}

void LineRowColours::applyKind(ui::GridDrawCell& cell, const Style& style) const
{
    if (style.text)
        cell.foreground = *style.text;
    if (style.background)
        cell.background = *style.background;
    // Bold is always set, so a non-bold style turns bold off.
    cell.font.setBold(style.bold);
}

void LineRowColours::apply(
    ui::GridDrawCell& cell, db::DataSet& lines, LinePostingState& state, bool tableInput) const
{
    if (isLineNumberColumn(cell))
        return;
    const int lineNo = lines.field(fld::fGyoNo).asInteger();
    // Recorded before any early return, so a focused cell notes its line even when that cell is
    // marked.
    if (cell.focused && lines.isEditing())
        state.editedLineNo = lineNo;
    if (!tableInput && cell.marked) {
        cell.background = Qt::black;
        cell.foreground = Qt::white;
        return;
    }
    if (cell.focused || cell.selected)
        return;
    const int kind = lines.field(fld::fGyoKu).asInteger();
    // Line kind 0, and an empty data set whose fields show no row, get no kind colours.
    if (kind >= 1 && lines.recordCount() > 0)
        applyKind(cell, style(kind));
    const Style& titleStyle = style(model::LineItemTitle);
    if (state.codeEntryMode == 0 && lineNo == state.editedLineNo && lines.isEditing()
        && titleStyle.background)
        cell.background = *titleStyle.background;
    // A sub-item reference line takes the whole title style last, over its kind's colours.
    if (model::isReferenceCode(model::decimalTextInt(lines.field(fld::fHinCD).asString())))
        applyKind(cell, titleStyle);
}

} // namespace rova::editor
