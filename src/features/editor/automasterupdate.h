#pragma once

namespace rova::db {
class Table;
}

namespace rova::editor {

/// What the automatic master update needs besides the line: the items master in use
/// (settings fHikCD), the colour that marks the items it changed (settings fAColor) and the
/// estimate's price rate (header fTRitsu, in percent).
struct AutoMasterRules {
    int itemsMasterCode = 0;
    int markColour = 0;
    int priceRate = 100;
};

/// AutoMasterWriteBack (ｵｰﾄﾏｽﾀ): writes the item data of the line being posted (`line`, in
/// edit state) back to its item in the items master (`items`, TblHin), or creates the item.
/// Only lines of item codes 1000 to 89999 whose item came from the items master in use are
/// written; prices only at price rate 100 and not on a price-text line or a line of
/// quantity 1 and unit "式". A changed item gets the mark colour; an unchanged one is left as
/// it was. The line's own master factor of its slot follows a changed factor. True when the
/// item was written. A duplicate key (the item appended at another workstation meanwhile)
/// passes on as KeyViolation with the item table's edit cancelled.
bool AutoMasterWriteBack(db::Table& line, db::Table& items, const AutoMasterRules& rules);

} // namespace rova::editor
