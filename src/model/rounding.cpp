#include "model/rounding.h"

#include "model/moneyoutofrange.h"
#include "platform/text/decimalparts.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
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

// Whether the digits `rest` past the kept ones take the kept number one step further from zero.
bool roundsAway(RoundingMode mode, QStringView rest)
{
    switch (mode) {
    case RoundingMode::HalfAwayFromZero:
        return !rest.isEmpty() && rest.front() >= u'5';
    case RoundingMode::AwayFromZero:
        return rest.count(u'0') != rest.size();
    case RoundingMode::TowardZero:
        break;
    }
    return false;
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

std::optional<Currency> roundedDecimalText(RoundingMode mode, int digits, QStringView text)
{
    const std::optional<RoundingMode> known = knownMode(mode);
    const std::optional<text::DecimalParts> parts = text::splitDecimal(text);
    if (!known || !parts)
        return Currency::fromText(text);
    const int kept = std::clamp(digits, 0, CurrencyDecimals);
    const QString head = (parts->whole.isEmpty() ? QStringLiteral("0") : parts->whole.toString())
        + u'.' + parts->fraction.left(kept).toString();
    const std::optional<Currency> truncated = Currency::fromText(head);
    if (!truncated)
        return std::nullopt;
    std::int64_t magnitude = truncated->scaled();
    const auto step = static_cast<std::int64_t>(stepForDigits(kept));
    if (roundsAway(*known, parts->fraction.mid(kept))
        && __builtin_add_overflow(magnitude, step, &magnitude))
        return std::nullopt;
    return Currency::fromScaled(parts->negative ? -magnitude : magnitude);
}

double RoundOnce(RoundingMode mode, int digits, double value, Figure figure)
{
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
    auto magnitude = static_cast<unsigned __int128>(product < 0 ? -product : product);
    QString written;
    do {
        written.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0 || written.size() <= CurrencyDecimals + 2);
    written.insert(written.size() - (CurrencyDecimals + 2), u'.');
    const std::optional<Currency> rounded
        = roundedDecimalText(mode, digits, (product < 0 ? QStringLiteral("-") : QString()) + written);
    if (!rounded)
        throw MoneyOutOfRange(value.toDouble() * rate / 100, figure);
    return rounded->toDouble();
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
