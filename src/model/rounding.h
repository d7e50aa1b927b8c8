#pragma once

#include "model/currency.h"

namespace rova::model {

/// How an amount is rounded (四捨五入, 切り捨て, 切り上げ), numbered as estimates, masters and
/// the settings store it; a stored number converts with RoundingMode(number). A stored 0 acts
/// as 1; any other number leaves amounts unrounded.
enum class RoundingMode : int {
    HalfAwayFromZero = 1,
    TowardZero = 2,
    AwayFromZero = 3,
};

/// The one rounding routine of the system: `value` rounded to `digits`
/// decimals (whole units when `digits` <= 0) by `mode`, by its magnitude for
/// negative amounts. Works on the exact decimal value, so 1.145 rounds to 1.15.
double RoundCurrency(RoundingMode mode, int digits, Currency value);

/// `value` raised or lowered by a whole `percent` (-10 lowers by ten per
/// cent), taken to the nearest amount (an exact half to the even neighbour)
/// and rounded by RoundCurrency. Throws MoneyOutOfRange when the raised
/// amount no longer fits a Currency.
double RoundWithPercent(RoundingMode mode, int digits, int percent, Currency value);

} // namespace rova::model
