/*
 * Converts between text, doubles and the signed 64-bit count of ten-thousandths that holds money.
 * Text is split into sign, whole and fraction digits, then accumulated as an unsigned 128-bit
 * magnitude so overflow shows before narrowing. That magnitude is rounded on the dropped decimals
 * and checked against a range whose negative limit is one larger. Doubles are scaled in long
 * double and rounded by the chosen half mode. Printing works on the same 128-bit magnitude.
 */
#include "platform/text/moneyrange.h"
#include "platform/text/decimalparts.h"
#include "platform/text/widemoney.h"

#include <algorithm>
#include <cmath>

namespace rova::text {

namespace {

// A double has 53 significant bits and 10000 = 625 * 2^4 needs 10 more, so
// the product of the two is exact in a float with a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits >= 64,
    "exact scaling of doubles needs a 64-bit long double significand");

using Wide = unsigned __int128;

constexpr Wide kMaxPositive = Wide(kMaxScaledMoney);
// 2^63, the magnitude of the smallest int64, which has no positive counterpart.
constexpr Wide kMaxNegative = kMaxPositive + 1;

// Appends `digits` to `value`; false once the value passes `limit`.
bool appendDigits(Wide& value, QStringView digits, Wide limit)
{
    for (QChar c : digits) {
        value = value * 10 + Wide(c.unicode() - u'0');
        // Every limit passed here is at most 2^63 + 1, so stopping at the first excess keeps value
        // * 10 + 9 far below 2^128.
        if (value > limit)
            return false;
    }
    return true;
}

// Whether the decimals dropped after the fourth make `scaled` go up one unit.
bool roundsUp(Wide scaled, QStringView dropped, MoneyHalf half)
{
    if (dropped.isEmpty() || dropped.front() < u'5')
        return false;
    if (dropped.front() > u'5' || half == MoneyHalf::AwayFromZero)
        return true;
    const bool beyondHalf
        = std::any_of(dropped.begin() + 1, dropped.end(), [](QChar c) { return c != u'0'; });
    // An exact tie leaves ToEven to the parity of the kept units: 0.00015 keeps 1 (odd) and
    // becomes 2, while 0.00025 keeps 2 and stays.
    return beyondHalf || scaled % 2 == 1;
}

std::int64_t signedValue(Wide magnitude, bool negative)
{
    if (negative)
        return magnitude == kMaxNegative ? kMinScaledMoney : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

std::optional<std::int64_t> scaledMoneyOfText(QStringView text, MoneyHalf half)
{
    const std::optional<DecimalParts> parts = splitDecimal(text);
    if (!parts)
        return std::nullopt;
    const Wide limit = parts->negative ? kMaxNegative : kMaxPositive;
    const QStringView kept = parts->fraction.left(4);
    Wide magnitude = 0;
    // This bound only keeps the multiplication below from overflowing; the exact range check comes
    // after rounding.
    if (!appendDigits(magnitude, parts->whole, limit / kMoneyScale + 1))
        return std::nullopt;
    magnitude *= Wide(kMoneyScale);
    Wide decimals = 0;
    // At most four digits are kept, so the value stays at or below 9999 and the result can be
    // ignored.
    appendDigits(decimals, kept, Wide(kMoneyScale));
    // Pads the kept decimals to four places, so ".25" gives 2500.
    for (qsizetype i = kept.size(); i < 4; ++i)
        decimals *= 10;
    magnitude += decimals;
    // Rounding up can step one past the limit, which the next check rejects.
    if (roundsUp(magnitude, parts->fraction.mid(kept.size()), half))
        ++magnitude;
    if (magnitude > limit)
        return std::nullopt;
    return signedValue(magnitude, parts->negative);
}

std::optional<std::int64_t> scaledMoneyOf(double value, MoneyHalf half)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const long double exact = static_cast<long double>(value) * kMoneyScale;
    // nearbyint rounds by the floating-point unit's default mode: to the nearest, ties to even.
    const long double scaled
        = half == MoneyHalf::ToEven ? std::nearbyint(exact) : std::round(exact);
    constexpr long double kLimit = 9223372036854775808.0L; // 2^63
    // The range is [-2^63, 2^63); 2^63 itself is one past the largest money.
    if (scaled < -kLimit || scaled >= kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

QString moneyText(std::int64_t scaled)
{
    return wideMoneyText(scaled);
}

QString wideDigits(unsigned __int128 magnitude)
{
    // Magnitudes that fit 64 bits use QString::number; only -2^63 and larger need the digit loop.
    if (magnitude <= Wide(std::numeric_limits<std::uint64_t>::max()))
        return QString::number(static_cast<std::uint64_t>(magnitude));
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    return digits;
}

QString wideMoneyText(WideScaledMoney scaled)
{
    const bool negative = scaled < 0;
    // Unsigned arithmetic keeps the smallest figure's magnitude representable.
    const Wide magnitude = negative ? Wide(0) - Wide(scaled) : Wide(scaled);
    QString text = wideDigits(magnitude / kMoneyScale);
    if (const auto decimals = int(magnitude % kMoneyScale); decimals != 0) {
        // The remainder is below 10000, so it fits an int; it is padded to four digits and
        // trailing zeros are cut, so 2500 prints as ".25".
        QString digits = QStringLiteral("%1").arg(decimals, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

} // namespace rova::text
