/*
 * Adds or removes the tax-included price and amount columns on a copy of the grid's columns. The
 * copy is handed back only when the column count changed, so an unchanged layout is never reset.
 */
#include "features/editor/grid/taxincludedcolumns.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "model/columncatalogue.h"

#include <algorithm>

namespace rova::editor {

namespace {

bool isField(const ui::GridColumn& column, const char* name)
{
    return column.fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void insertAfter(
    std::vector<ui::GridColumn>& columns, const char* neighbour, const char* field, bool readOnly)
{
    const auto has = [field](const ui::GridColumn& c) { return isField(c, field); };
    // A column that is already present, in any letter case, is not added a second time.
    if (std::any_of(columns.begin(), columns.end(), has))
        return;
    ui::GridColumn column;
    column.fieldName = QString::fromLatin1(field);
    column.titleAlignment = Qt::AlignHCenter;
    column.width = model::ColumnCatalogue::columns()[model::ColumnCatalogue::indexOfField(
        QString::fromLatin1(field))].defaultWidth();
    column.readOnly = readOnly;
    column.imeMode = ui::ImeMode::Closed;
    auto at = std::find_if(columns.begin(), columns.end(),
        [neighbour](const ui::GridColumn& c) { return isField(c, neighbour); });
    // A missing neighbour gives end, so the column goes last. A neighbour in last place also gives
    // end, with the same result.
    columns.insert(at == columns.end() ? at : at + 1, column);
}

} // namespace

void ShowTaxIncludedColumns(controls::RecordGrid& grid, bool shown)
{
    std::vector<ui::GridColumn> columns = grid.columns();
    if (shown) {
        insertAfter(columns, fld::fMTan, fld::fSouTan, false);
        insertAfter(columns, fld::fKin, fld::fSouKin, true);
    } else {
        std::erase_if(columns, [](const ui::GridColumn& c) {
            return isField(c, fld::fSouTan) || isField(c, fld::fSouKin);
        });
    }
    // Example: shown with both columns already present, the size stays equal and the grid is left
    // untouched.
    if (columns.size() != grid.columns().size())
        grid.setColumns(std::move(columns));
}

} // namespace rova::editor
