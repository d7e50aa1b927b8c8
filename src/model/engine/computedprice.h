#pragma once

#include <optional>

namespace rova::model {

struct EstimateContext;

/// Rounds a unit price or cost computed by a formula: at the fixed position when one is given
/// (2 rounds to hundreds), else at the position the settings give for its magnitude; without
/// a position to the unit-price decimals. Uses the estimate's unit-price rounding mode.
double roundComputedPrice(
    double value, std::optional<int> fixedPosition, const EstimateContext& context);

} // namespace rova::model
