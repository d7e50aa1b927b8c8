#pragma once

#include "model/engine/estimatecontext.h"

namespace rova::db {
class Table;
}

namespace rova::editor {

/// What the automatic master update needs besides the line: the items master in use
/// (settings fHikCD), the colour that marks the items it changed (settings fAColor), the
/// estimate's price source (header fTanKu) and its context (price rate fTRitsu, unit-price
/// rounding and decimals).
struct AutoMasterRules {
    int itemsMasterCode = 0;
    int markColour = 0;
    int priceSource = 1;
    model::EstimateContext context;
};

/// AutoMasterWriteBack (ｵｰﾄﾏｽﾀ): writes the item data of the line being posted (`line`, in
/// edit state) back to its item in the items master (`items`, TblHin), or creates the item.
/// Only lines of item codes 1000 to 89999 whose item came from the items master in use are
/// written; prices only at price rate 100 and not on a price-text line or a line of
/// quantity 1 and unit "式", and the unit price only when the user changed it: a line whose
/// price is the one the item gives it (itemPriceForLine: its cost or list price by the price
/// source, its unit price rounded to the unit-price decimals) leaves the item's unit price
/// alone. A changed item gets the mark colour; an unchanged one is left as it was. The line's
/// own master factor of its slot follows a changed factor. True when the item was written. A
/// duplicate key (the item appended at another workstation meanwhile) passes on as
/// KeyViolation with the item table's edit cancelled.
bool AutoMasterWriteBack(db::Table& line, db::Table& items, const AutoMasterRules& rules);

} // namespace rova::editor
