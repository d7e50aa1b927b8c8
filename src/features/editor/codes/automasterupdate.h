#pragma once

#include "features/editor/posting/typedlineprices.h"
#include "model/engine/estimatecontext.h"

namespace rova::db {
class Table;
}

namespace rova::editor {

/// What the automatic master update needs besides the line: the items master in use
/// (settings fHikCD), the colour that marks the items it changed (settings fAColor), the
/// estimate's context (price rate fTRitsu) and the prices the user typed into the line.
struct AutoMasterRules {
    int itemsMasterCode = 0;
    int markColour = 0;
    model::EstimateContext context;
    const TypedLinePrices& typedPrices;
};

/// AutoMasterWriteBack (ｵｰﾄﾏｽﾀ): writes the item data of the line being posted (`line`, in
/// edit state) back to its item in the items master (`items`, TblHin), or creates the item.
/// Only lines of item codes 1000 to 89999 whose item came from the items master in use are
/// written. A price (unit price, cost, list price) goes into an existing item only when the
/// user typed it into the line since the line was last posted (rules.typedPrices), never
/// when it came by a rule; and none on a price-text line or a line of quantity 1 and unit
/// "式", nor a unit price or cost at a price rate other than 100. A new item takes the line's
/// prices. A changed item gets the mark colour; an unchanged one is left as it was. The
/// line's own master factor of its slot follows a changed factor. True when the item was
/// written. A duplicate key (the item appended at another workstation meanwhile) passes on
/// as KeyViolation with the item table's edit cancelled.
bool AutoMasterWriteBack(db::Table& line, db::Table& items, const AutoMasterRules& rules);

} // namespace rova::editor
