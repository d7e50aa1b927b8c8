#pragma once

#include <vector>

namespace rova::db {
class Table;
}

namespace rova::ui {
class MarkedRows;
}

namespace rova::editor {

/// The line numbers of the grid's marked rows in line order (rows gone since they were marked
/// left out); the cursor of `lines` stays where it was. None while `lines` has no row.
std::vector<int> MarkedLineNumbers(db::Table& lines, const ui::MarkedRows& marks);

} // namespace rova::editor
