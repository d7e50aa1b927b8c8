#pragma once

#include "model/currency.h"
#include "model/moneyoutofrange.h"

#include <QStringView>

#include <cstdint>
#include <optional>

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
/// RoundCurrency as an amount, exact over the whole range; empty when rounding away from zero
/// takes the largest amounts past the money range.
std::optional<Currency> roundedCurrency(RoundingMode mode, int digits, Currency value);

/// `value` × `numerator` / `denominator`, computed exactly, taken to the four decimals of money
/// (the nearest, an exact half to the even neighbour, as an amount computed in Currency keeps
/// it) and then rounded to `digits` decimals by `mode` (an unknown mode keeps the four): a tax
/// at a rate, an amount without the tax it includes. Empty when `denominator` is 0 or the
/// result leaves the money range.
std::optional<Currency> roundedRatio(RoundingMode mode, int digits, Currency value,
    std::int64_t numerator, std::int64_t denominator);

/// `quantity` × `price` rounded as roundedRatio rounds: an amount of a line. Throws
/// MoneyOutOfRange naming `figure` and the exact product when the result leaves the money
/// range.
Currency roundedProduct(RoundingMode mode, int digits, Currency quantity, Currency price,
    Figure figure = Figure::Amount);

/// The plain decimal `text` (optional sign, digits, at most one point) rounded to `digits`
/// decimals (whole units when `digits` <= 0, at most four) by `mode`, once, from the digits it
/// is written with: 0.00049 at three decimals is 0, never 0.0005 first and then 0.001. Nothing
/// when the text is no such number or the result does not fit a Currency.
std::optional<Currency> roundedDecimalText(RoundingMode mode, int digits, QStringView text);

/// `value` rounded once as roundedDecimalText rounds the shortest text that reads back as it
/// (a typed 0.00049 is the text "0.00049"). Throws MoneyOutOfRange, naming `figure`, when the
/// result does not fit a Currency.
double RoundOnce(RoundingMode mode, int digits, double value, Figure figure);

/// `value` × `rate` / 100 (a rate in per cent: 100 keeps the value) rounded to `digits`
/// decimals by `mode` once, from the exact product. Throws MoneyOutOfRange, naming `figure`,
/// when the result does not fit a Currency.
double RoundAtRate(RoundingMode mode, int digits, Currency value, int rate, Figure figure);

/// `value` raised or lowered by a whole `percent` (-10 lowers by ten per
/// cent), taken to the nearest amount (an exact half to the even neighbour)
/// and rounded by RoundCurrency. Throws MoneyOutOfRange when the raised
/// amount no longer fits a Currency.
double RoundWithPercent(RoundingMode mode, int digits, int percent, Currency value);

} // namespace rova::model
