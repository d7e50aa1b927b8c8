#pragma once

#include "features/editor/materials/materialpricedialog.h"
#include "features/editor/materials/materialtotals.h"

namespace rova::db {
class Table;
}

namespace rova::model {
class LinePricePair;
}

namespace rova::editor {

/// The OK of the price change: every line of `gathered` but price-text lines gets the new
/// unit price (with its tax-included price by `pair`) and cost the user edited as four-decimal
/// values (stored as decimal text; a value not edited stays as each line holds it) and is
/// posted, with
/// the line table's post handlers and the price fields' validations detached and its controls
/// disabled, all in one transaction; no amount is computed (the recalculation after it does).
/// The table is left ranged on the estimate `key`.
void ChangeGatheredPrices(db::Table& lines, const QString& key,
    const std::vector<GatheredLine>& gathered, const NewItemPrices& prices,
    const model::LinePricePair& pair);

} // namespace rova::editor
