#pragma once

#include "documents/undostep.h"
#include "model/rounding.h"

#include <functional>
#include <optional>

namespace rova::db {
class Session;
}

namespace rova::model {
struct EngineScope;
}

namespace rova::editor {

class LineMasters;

/// What a batch conversion changes.
enum class ConversionKind {
    Price, ///< 単価一括変換: the unit price from a source times a rate
    Cost, ///< 原価一括変換: the unit cost from a source times a rate
    Quantities, ///< 数量一括変換: both quantities times a rate
    EstimateQuantity, ///< 見積数量一括変換: the estimate quantity from a quantity times a rate
    CostQuantity, ///< 原価数量一括変換: the cost quantity from a quantity times a rate
    LabourFactor, ///< 歩掛一括変更: the labour factor times a rate
};

/// Where the price and cost conversions take their value (the dialog's choice, in its order).
enum class PriceSource { Price, Cost, Master, Compound, ListPrice };

/// One batch conversion of lines `first` to `last` of work item `kouNo`.
struct ConversionRequest {
    ConversionKind kind = ConversionKind::Price;
    int kouNo = 0;
    int first = 1;
    int last = 1;
    int rate = 100; ///< per cent
    std::optional<int> digits; ///< 端数処理桁 (the price's rounding place, the quantity's decimals)
    PriceSource source = PriceSource::Price;
    int compoundValues = 0; ///< RgFuku: 0 master values, 1 master or typed, 2 typed
    bool fromCostQuantity = false; ///< the quantity conversion reads 原価数
    model::RoundingMode factorRounding = model::RoundingMode::HalfAwayFromZero;
};

/// The settings the quantity conversions round by.
struct QuantityRounding {
    int decimals = 0; ///< QtyDecimals, used when the request gives no digits
    model::RoundingMode mode = model::RoundingMode::HalfAwayFromZero; ///< QtyRounding
};

/// Runs the conversion over the item lines of the range (kinds 0 and 1, codes from 1000): a
/// line whose source value is 0 stays. The lines changed are written with their amounts, then
/// the work item's formula, subtotal and tax lines and its totals follow (the labour-factor
/// conversion only the totals), as one change run by `undoStep`: a conversion refused (a number
/// beyond the range) changes nothing. True when lines changed; nothing runs and false comes
/// back when no line would change.
bool RunConversion(const model::EngineScope& scope, db::Session& session, LineMasters& masters,
    QuantityRounding quantities, const ConversionRequest& request,
    const documents::UndoStep& undoStep);

} // namespace rova::editor
