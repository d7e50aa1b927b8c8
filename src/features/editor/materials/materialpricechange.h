#pragma once

#include "documents/undostep.h"
#include "features/editor/materials/materialpricedialog.h"
#include "features/editor/materials/materialtotals.h"
#include "model/engine/linerow.h"

#include <functional>

namespace rova::model {
class EstimateTables;
class LinePricePair;
} // namespace rova::model

namespace rova::editor {

/// The lines the price change reaches, as they are to be: of the lines an item row gathered,
/// those still there that hold no price text and, on a row that is not lump-sum, hold the row's
/// unit price and cost as their own (a compound line counted at its master price keeps its
/// own). Each gets the new unit price and cost the user edited (`prices`: a value not edited
/// stays as the line holds it) as four-decimal values, its tax-included price following by
/// `pair`; no amount is computed (the recalculation after the change does).
std::vector<model::LineRow> RepricedLines(model::EstimateTables& tables, const QString& key,
    const std::vector<GatheredLine>& gathered, const NewItemPrices& prices,
    const model::LinePricePair& pair);

/// What the price change asks of the window once its lines are known.
struct PriceChangeSteps {
    documents::UndoStep undoStep; ///< runs the change as one step of 元に戻す
    /// The window's whole recalculation; false when it refused (its message shown).
    std::function<bool()> recalculate;
};

/// The OK of the price change, one undo step, all or nothing. An amount one of `lines` would
/// take beyond the money range refuses the change before anything is written (a
/// std::range_error naming the product). Otherwise the lines are written and the estimate is
/// recalculated: a recalculation that fails (a total beyond the money range, its error passed
/// on) or refuses (false) leaves every line as it was and the undo of the change before.
/// Nothing happens without lines to change (false).
bool ChangeLinePrices(model::EstimateTables& tables, const std::vector<model::LineRow>& lines,
    const PriceChangeSteps& steps);

} // namespace rova::editor
