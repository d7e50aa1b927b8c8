/*
 * Collects the line numbers (fGyoNo) of the rows marked in the grid, sorted ascending. The table's
 * cursor visits each marked bookmark and then returns to where it started.
 */
#include "features/editor/ranges/markedlinenumbers.h"
#include "model/schema/fieldnames.h"

#include "platform/db/controlsdisabled.h"
#include "platform/db/table.h"
#include "platform/ui/markedrows.h"

#include <algorithm>

namespace rova::editor {

std::vector<int> MarkedLineNumbers(db::Table& lines, const ui::MarkedRows& marks)
{
    std::vector<int> numbers;
    if (marks.isEmpty() || !lines.active() || lines.isEmpty())
        return numbers; // no row to stand on, nor one to come back to
    // rowsIn(lines) limits the marks to bookmarks in this table.
    const QList<db::Table::Bookmark> marked = marks.rowsIn(lines);
    const db::Table::Bookmark position = lines.bookmark();
    const db::ControlsDisabled quiet(lines);
    for (const db::Table::Bookmark& mark : marked) {
        lines.gotoBookmark(mark);
        numbers.push_back(lines.field(fld::fGyoNo).asInteger());
    }
    lines.gotoBookmark(position);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace rova::editor
