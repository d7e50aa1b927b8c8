#pragma once

#include "model/currency.h"
#include "model/rounding.h"
#include "platform/text/widemoney.h"

#include <cstdint>
#include <optional>

namespace rova::model {

/// A figure of the four decimals of money, `scaled` (value × 10^4, which may lie beyond the
/// money range), rounded to `digits` decimals by `mode` as RoundCurrency rounds: below 0 to
/// tens, hundreds, … (-2 to hundreds); an unknown mode keeps the four. Kept as wide as it
/// comes, for a sum that may pass the money range.
text::WideScaledMoney roundedWideFigure(
    RoundingMode mode, int digits, text::WideScaledMoney scaled);

/// `value` × `numerator` / (`denominator` × 10^`tens`), computed exactly and taken to the four
/// decimals of money as roundedRatio takes it (a price scaled down to the unit of its band
/// before the product is taken), kept as wide as it comes; empty when `denominator` is 0.
std::optional<text::WideScaledMoney> scaledRatioAtTens(
    Currency value, std::int64_t numerator, std::int64_t denominator, int tens);

/// roundedWideFigure as an amount; empty when the result leaves the money range.
std::optional<Currency> roundedScaledFigure(
    RoundingMode mode, int digits, text::WideScaledMoney scaled);

} // namespace rova::model
