#pragma once

namespace rova::db {
class Table;
}

namespace rova::editor {

/// Whether a line of code `code` can be saved as an item: item codes 1001 to 90999 (not a
/// work-item reference, a classification's x000 code or a special line).
bool CanSaveLineAsItem(int code);

/// SaveLineToItemMaster (品名マスタ更新 of the line property sheet): the item of the line's
/// code in the items master in use (`items`, TblHin) is edited, or appended, with the line's
/// name, unit, master price and cost, master factors (each only when the line has one), kind
/// (when the line has one), item number, URL, supply rate, rates, outside codes and area
/// name; the item's empty numbers become 0, its colour none, and it is posted at once.
void SaveLineToItemMaster(db::Table& line, db::Table& items);

} // namespace rova::editor
