#include "model/rounding.h"

#include "model/moneyoutofrange.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

namespace rova::model {

namespace {

constexpr int CurrencyDecimals = 4;

// 10^(4 - digits): the scaled step that `digits` decimals keep.
std::uint64_t stepForDigits(int digits)
{
    std::uint64_t step = 1;
    for (int d = std::max(digits, 0); d < CurrencyDecimals; ++d)
        step *= 10;
    return step;
}

// The number of whole steps in `magnitude`, rounded by `mode`.
std::uint64_t roundedSteps(RoundingMode mode, std::uint64_t magnitude, std::uint64_t step)
{
    const std::uint64_t steps = magnitude / step;
    const std::uint64_t rest = magnitude % step;
    switch (mode) {
    case RoundingMode::HalfAwayFromZero:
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

// a * b / 100 rounded to the nearest integer, an exact half to the even one.
__int128 percentOf(std::int64_t a, std::int64_t b)
{
    const __int128 product = static_cast<__int128>(a) * b;
    const __int128 quotient = product / 100;
    const __int128 rest = product % 100; // same sign as product
    const __int128 twiceRest = rest < 0 ? -2 * rest : 2 * rest;
    const __int128 away = product < 0 ? -1 : 1;
    if (twiceRest > 100 || (twiceRest == 100 && quotient % 2 != 0))
        return quotient + away;
    return quotient;
}

} // namespace

double RoundCurrency(RoundingMode mode, int digits, Currency value)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    if (!known)
        return value.toDouble();
    const bool negative = value.scaled() < 0;
    // Unsigned magnitudes keep the smallest amount representable and leave room
    // for the step added when rounding away from zero.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.scaled())
                                             : static_cast<std::uint64_t>(value.scaled());
    const std::uint64_t step = stepForDigits(digits);
    const double rounded
        = static_cast<double>(roundedSteps(*known, magnitude, step) * step) / Currency::Scale;
    // No negative zero: it would be shown as "-0".
    return negative && rounded != 0 ? -rounded : rounded;
}

double RoundWithPercent(RoundingMode mode, int digits, int percent, Currency value)
{
    const __int128 raised = percentOf(value.scaled(), std::int64_t{percent} + 100);
    if (raised < std::numeric_limits<std::int64_t>::min()
        || raised > std::numeric_limits<std::int64_t>::max())
        throw MoneyOutOfRange(double(raised) / Currency::Scale);
    return RoundCurrency(mode, digits, Currency::fromScaled(static_cast<std::int64_t>(raised)));
}

} // namespace rova::model
