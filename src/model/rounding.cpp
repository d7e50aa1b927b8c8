/*
 * Rounds amounts, ratios and products by a RoundingMode on exact integers. A Currency's scaled
 * value (×10^4) is widened to __int128, so the product of two scaled values fits before any range
 * check. Each entry maps the stored mode through knownMode first. The work then goes through
 * roundedToStep on the magnitude, or through roundedDecimalText on written digits, and
 * moneyOfScaled turns back into an amount only what fits int64.
 */
#include "model/rounding.h"

#include "model/moneyoutofrange.h"
#include "model/widerounding.h"
#include "platform/text/decimalparts.h"
#include "platform/text/widemoney.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace rova::model {

namespace {

using Wide = __int128;
using WideMagnitude = unsigned __int128;

constexpr int CurrencyDecimals = 4;

// 10^(4 - digits): the scaled step that `digits` decimals keep.
std::uint64_t stepForDigits(int digits)
{
    std::uint64_t step = 1;
    // Digits 2 give 100 (a step of 0.01), 4 or more give 1, and 0 or less give 10^4, a whole unit.
    for (int d = std::max(digits, 0); d < CurrencyDecimals; ++d)
        step *= 10;
    return step;
}

// 10^(4 - digits) also for `digits` below 0 (-2: hundreds), at most 10^18.
std::uint64_t stepForDigitsOrTens(int digits)
{
    std::uint64_t step = stepForDigits(digits);
    // Each negative digit adds one ten, counting from at most 14 places below the point, so -2
    // gives 10^6 (hundreds) and anything below -14 stays at 10^18, which fits uint64.
    for (int d = std::max(digits, CurrencyDecimals - 18); d < 0; ++d)
        step *= 10;
    return step;
}

// The number of whole steps in `magnitude`, rounded by `mode`.
WideMagnitude roundedSteps(RoundingMode mode, WideMagnitude magnitude, WideMagnitude step)
{
    const WideMagnitude steps = magnitude / step;
    const WideMagnitude rest = magnitude % step;
    switch (mode) {
    case RoundingMode::HalfAwayFromZero:
        // Half away compares rest with step − rest instead of doubling rest; with step 100, a rest
        // of 50 rounds up.
        return rest >= step - rest ? steps + 1 : steps;
    case RoundingMode::TowardZero:
        return steps;
    case RoundingMode::AwayFromZero:
        return rest != 0 ? steps + 1 : steps;
    }
    return steps;
}

std::optional<RoundingMode> knownMode(RoundingMode mode)
{
    // A stored 0 counts as half away from zero. Numbers other than 0 to 3 give nothing, and
    // callers then leave the value unrounded.
    switch (static_cast<int>(mode)) {
    case 0:
        return RoundingMode::HalfAwayFromZero;
    case 1:
    case 2:
    case 3:
        return mode;
    default:
        return std::nullopt;
    }
}

// A scaled figure rounded to whole steps of `step` by the known `mode`, by its magnitude when it
// is negative.
Wide roundedToStep(RoundingMode mode, WideMagnitude step, Wide scaled)
{
    const bool negative = scaled < 0;
    // Negating through the unsigned type works also for the lowest value. Rounding the magnitude
    // makes -1.5 round to -2, as 1.5 rounds to 2.
    const WideMagnitude magnitude = negative ? -WideMagnitude(scaled) : WideMagnitude(scaled);
    const auto rounded = static_cast<Wide>(roundedSteps(mode, magnitude, step) * step);
    return negative ? -rounded : rounded;
}

// A scaled figure rounded to `digits` decimals (whole units below 0) by the known `mode`.
Wide roundedScaled(RoundingMode mode, int digits, Wide scaled)
{
    return roundedToStep(mode, stepForDigits(digits), scaled);
}

bool fitsMoney(Wide scaled)
{
    return scaled >= std::numeric_limits<std::int64_t>::min()
        && scaled <= std::numeric_limits<std::int64_t>::max();
}

std::optional<Currency> moneyOfScaled(Wide scaled)
{
    if (!fitsMoney(scaled))
        return std::nullopt;
    return Currency::fromScaled(static_cast<std::int64_t>(scaled));
}

// `value` × `numerator` / `denominator` to the nearest ten-thousandth, an exact half to the even
// one, as an amount computed in Currency keeps it; `denominator` is not 0.
Wide scaledRatio(Currency value, std::int64_t numerator, Wide denominator)
{
    const Wide product = Wide(value.scaled()) * numerator;
    // Division truncates toward zero, and rest keeps the product's sign. Twice its magnitude
    // against the divisor decides: more than half moves one step away from zero, and an exact half
    // moves only an odd quotient. Scaled 3 × 1 / 2 gives quotient 1 and rest 1, a half, so the
    // result is 2 (0.0002); scaled 1 gives 0.
    const Wide quotient = product / denominator;
    const Wide rest = product % denominator;
    const WideMagnitude twiceRest = 2 * (rest < 0 ? -WideMagnitude(rest) : WideMagnitude(rest));
    const WideMagnitude divisor
        = denominator < 0 ? -WideMagnitude(denominator) : WideMagnitude(denominator);
    const Wide away = (product < 0) != (denominator < 0) ? -1 : 1;
    if (twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0))
        return quotient + away;
    return quotient;
}

// Whether the digits `rest` past the kept ones take the kept number one step further from zero.
bool roundsAway(RoundingMode mode, QStringView rest)
{
    switch (mode) {
    case RoundingMode::HalfAwayFromZero:
        // Only the first dropped digit decides: 0.00049 at three decimals drops "49", whose 4
        // keeps 0.000.
        return !rest.isEmpty() && rest.front() >= u'5';
    case RoundingMode::AwayFromZero:
        return rest.count(u'0') != rest.size();
    case RoundingMode::TowardZero:
        break;
    }
    return false;
}

} // namespace

std::optional<Currency> roundedCurrency(RoundingMode mode, int digits, Currency value)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    if (!known)
        return value;
    return moneyOfScaled(roundedScaled(*known, digits, value.scaled()));
}

// Whole units and the decimals go apart into the double (Currency::toDouble), so that a
// rounded amount of whole units is a whole double over the whole range.
double RoundCurrency(RoundingMode mode, int digits, Currency value)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    if (!known)
        return value.toDouble();
    const Wide rounded = roundedScaled(*known, digits, value.scaled());
    if (const std::optional<Currency> amount = moneyOfScaled(rounded))
        return amount->toDouble(); // never -0: it would be shown as "-0"
    // Outside int64, the long double quotient gives the nearest double instead.
    return static_cast<double>(static_cast<long double>(rounded) / Currency::Scale);
}

std::optional<Currency> roundedRatio(
    RoundingMode mode, int digits, Currency value, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const Wide ratio = scaledRatio(value, numerator, denominator);
    const std::optional<RoundingMode> known = knownMode(mode);
    return moneyOfScaled(known ? roundedScaled(*known, digits, ratio) : ratio);
}

std::optional<text::WideScaledMoney> scaledRatioAtTens(
    Currency value, std::int64_t numerator, std::int64_t denominator, int tens)
{
    if (denominator == 0)
        return std::nullopt;
    Wide divisor = denominator;
    // The divisor gains `tens` more decimal places, e.g. 2 for a per cent: 1,000 × 8 / 1 at tens 2
    // gives scaled 800,000, that is 80. The result is returned wide, without a range check.
    for (int n = 0; n < tens; ++n)
        divisor *= 10;
    return scaledRatio(value, numerator, divisor);
}

std::optional<Currency> roundedScaledFigure(
    RoundingMode mode, int digits, text::WideScaledMoney scaled)
{
    return moneyOfScaled(roundedWideFigure(mode, digits, scaled));
}

text::WideScaledMoney roundedWideFigure(
    RoundingMode mode, int digits, text::WideScaledMoney scaled)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    // Unlike roundedCurrency, negative digits here round to tens and hundreds through
    // stepForDigitsOrTens.
    return known ? roundedToStep(*known, stepForDigitsOrTens(digits), scaled) : scaled;
}

Currency roundedProduct(
    RoundingMode mode, int digits, Currency quantity, Currency price, Figure figure)
{
    // quantity.scaled × price.scaled / 10^4 is the product's scaled value. For 2.5 × 3.3333 that
    // is 833,325,000 / 10,000: an exact half above 83,332, kept even as 8.3332, then rounded to
    // `digits`.
    const std::optional<Currency> amount
        = roundedRatio(mode, digits, quantity, price.scaled(), Currency::Scale);
    if (!amount)
        throw MoneyOutOfRange(
            ExactFigure{Wide(quantity.scaled()) * price.scaled(), 2 * CurrencyDecimals}, figure);
    return *amount;
}

std::optional<Currency> roundedDecimalText(RoundingMode mode, int digits, QStringView text)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    const std::optional<text::DecimalParts> parts = text::splitDecimal(text);
    // Unknown modes, and texts that splitDecimal rejects, are read unrounded by
    // Currency::fromText.
    if (!known || !parts)
        return Currency::fromText(text);
    const int kept = std::clamp(digits, 0, CurrencyDecimals);
    // The head carries no sign, so truncated is the magnitude cut to kept decimals. For -1.145 at
    // two decimals, half away gives 1.14 with rest "5", then 1.15, then the sign: -1.15.
    const QString head = (parts->whole.isEmpty() ? QStringLiteral("0") : parts->whole.toString())
        + u'.' + parts->fraction.left(kept).toString();
    const std::optional<Currency> truncated = Currency::fromText(head);
    if (!truncated)
        return std::nullopt;
    std::int64_t magnitude = truncated->scaled();
    const auto step = static_cast<std::int64_t>(stepForDigits(kept));
    // Adding the step can pass int64 for the largest amounts, and that case gives nothing.
    if (roundsAway(*known, parts->fraction.mid(kept))
        && __builtin_add_overflow(magnitude, step, &magnitude))
        return std::nullopt;
    return Currency::fromScaled(parts->negative ? -magnitude : magnitude);
}

double RoundOnce(RoundingMode mode, int digits, double value, Figure figure)
{
    // These are the shortest digits that read back as value, in fixed notation. A double 2.675,
    // stored just under that value, is rounded from "2.675" and gives 2.68 at two decimals half
    // away.
    const QString written = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const std::optional<Currency> rounded
        = std::isfinite(value) ? roundedDecimalText(mode, digits, written) : std::nullopt;
    if (!rounded)
        throw MoneyOutOfRange(value, figure);
    const double result = rounded->toDouble();
    return result == 0 ? 0.0 : result; // no negative zero: it would be shown as "-0"
}

double RoundAtRate(RoundingMode mode, int digits, Currency value, int rate, Figure figure)
{
    // The product carries the four decimals of money and the two of a per cent.
    const __int128 product = static_cast<__int128>(value.scaled()) * rate;
    // The magnitude's digits are padded to at least seven, so a point before the last six leaves a
    // whole digit. 12.5 at 8 % is 125,000 × 8 = 1,000,000, written "1.000000"; 0.0001 at 1 % is
    // "0.000001".
    QString written
        = text::wideDigits(static_cast<unsigned __int128>(product < 0 ? -product : product))
              .rightJustified(CurrencyDecimals + 3, u'0');
    written.insert(written.size() - (CurrencyDecimals + 2), u'.');
    const std::optional<Currency> rounded = roundedDecimalText(
        mode, digits, (product < 0 ? QStringLiteral("-") : QString()) + written);
    if (!rounded)
        throw MoneyOutOfRange(value.toDouble() * rate / 100, figure);
    return rounded->toDouble();
}

double RoundWithPercent(RoundingMode mode, int digits, int percent, Currency value)
{
    // Scales by percent + 100 over 100: -10 makes 90/100, so 1,000 becomes 900 before
    // RoundCurrency rounds it.
    const Wide raised = scaledRatio(value, std::int64_t{percent} + 100, 100);
    const std::optional<Currency> amount = moneyOfScaled(raised);
    if (!amount)
        throw MoneyOutOfRange(ExactFigure{raised, CurrencyDecimals});
    return RoundCurrency(mode, digits, *amount);
}

} // namespace rova::model
