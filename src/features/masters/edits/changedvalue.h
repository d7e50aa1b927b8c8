#pragma once

#include "model/exactdecimal.h"
#include "model/rounding.h"

namespace rova::masters {

/// The "有効桁" entries of the batch price dialog, in its box's order: one decimal, whole
/// units, then the units 10, 100, … 10,000,000.
enum class PriceDigits : int {
    OneDecimal = 0,
    Whole = 1,
    Tens = 2, ///< entry i from here on rounds to units of 10^(i - 1)
    TenMillions = 8,
};

/// RoundChangedPrice: a changed price rounded by the "有効桁" entry and the "端数処理" mode, from
/// its exact value. 0 stays 0. A unit of 10 and more rounds the price to whole units of it,
/// unless the price is not above the unit (negative prices included): then it keeps one
/// decimal. A price beyond the money range comes back as its nearest double, for the price
/// field to refuse with its range message.
double RoundChangedPrice(
    const model::ExactDecimal& value, PriceDigits digits, model::RoundingMode mode);

/// A changed labour factor rounded to `decimals` (0 to 4) by `mode`.
double RoundChangedLabourFactor(
    const model::ExactDecimal& value, int decimals, model::RoundingMode mode);

/// The new value of a batch change: `percent` per cent of `base`, exactly, not yet rounded.
model::ExactDecimal PercentOf(int percent, double base);

} // namespace rova::masters
