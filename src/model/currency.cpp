#include "model/currency.h"

#include <cmath>
#include <limits>

namespace rova::model {

namespace {

// A double has 53 significant bits and 10000 = 625 * 2^4 needs 10 more, so
// the product of the two is exact in a float with a 64-bit significand.
static_assert(std::numeric_limits<long double>::digits >= 64,
    "exact scaling of doubles needs a 64-bit long double significand");

using Wide = unsigned __int128;

constexpr Wide MaxPositive = Wide(std::numeric_limits<std::int64_t>::max());
constexpr Wide MaxNegative = MaxPositive + 1;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
int digitValue(QChar c)
{
    return c.unicode() - u'0';
}

// The parts of a plain decimal text, each holding only ASCII digits.
struct DecimalParts {
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

std::optional<DecimalParts> splitDecimal(QStringView text)
{
    DecimalParts parts;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        parts.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    parts.whole = point < 0 ? text : text.left(point);
    parts.fraction = point < 0 ? QStringView() : text.mid(point + 1);
    const auto allDigits = [](QStringView s) { return std::all_of(s.begin(), s.end(), isDigit); };
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        return std::nullopt;
    if (!allDigits(parts.whole) || !allDigits(parts.fraction))
        return std::nullopt;
    return parts;
}

// Appends `digits` to `value`; false once the value passes `limit`.
bool appendDigits(Wide& value, QStringView digits, Wide limit)
{
    for (QChar c : digits) {
        value = value * 10 + Wide(digitValue(c));
        if (value > limit)
            return false;
    }
    return true;
}

// Whether the decimals dropped after the fourth make `scaled` go up one unit
// (nearest, an exact half to the even neighbour).
bool roundsUp(Wide scaled, QStringView dropped)
{
    if (dropped.isEmpty() || dropped.front() < u'5')
        return false;
    if (dropped.front() > u'5')
        return true;
    const bool beyondHalf
        = std::any_of(dropped.begin() + 1, dropped.end(), [](QChar c) { return c != u'0'; });
    return beyondHalf || scaled % 2 == 1;
}

std::int64_t signedValue(Wide magnitude, bool negative)
{
    if (negative)
        return magnitude == MaxNegative ? std::numeric_limits<std::int64_t>::min()
                                        : -static_cast<std::int64_t>(magnitude);
    return static_cast<std::int64_t>(magnitude);
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The default rounding mode of the floating-point unit is to the nearest,
    // ties to even, which is the rule for amounts.
    const long double scaled = std::nearbyint(static_cast<long double>(value) * Scale);
    constexpr long double Limit = 9223372036854775808.0L; // 2^63
    if (scaled < -Limit || scaled >= Limit)
        return std::nullopt;
    return Currency(static_cast<std::int64_t>(scaled));
}

std::optional<Currency> Currency::fromText(QStringView text)
{
    const std::optional<DecimalParts> parts = splitDecimal(text);
    if (!parts)
        return std::nullopt;
    const Wide limit = parts->negative ? MaxNegative : MaxPositive;
    const QStringView kept = parts->fraction.left(4);
    Wide magnitude = 0;
    if (!appendDigits(magnitude, parts->whole, limit / Scale + 1))
        return std::nullopt;
    magnitude *= Wide(Scale);
    Wide decimals = 0;
    appendDigits(decimals, kept, Wide(Scale));
    for (qsizetype i = kept.size(); i < 4; ++i)
        decimals *= 10;
    magnitude += decimals;
    if (roundsUp(magnitude, parts->fraction.mid(kept.size())))
        ++magnitude;
    if (magnitude > limit)
        return std::nullopt;
    return Currency(signedValue(magnitude, parts->negative));
}

// A scaled amount within 2^53 is a double exactly, so one division rounds it once. One beyond
// has no double of its own: converted first it would move an amount of whole yen by a fraction,
// so the whole units (a double exactly) and the fraction go apart.
double Currency::toDouble() const
{
    constexpr std::int64_t ExactInDouble = std::int64_t(1) << 53;
    if (m_scaled > -ExactInDouble && m_scaled < ExactInDouble)
        return static_cast<double>(m_scaled) / Scale;
    return static_cast<double>(m_scaled / Scale) + static_cast<double>(m_scaled % Scale) / Scale;
}

QString Currency::toText() const
{
    const bool negative = m_scaled < 0;
    // Unsigned arithmetic keeps the smallest amount's magnitude representable.
    const auto magnitude = negative ? 0 - static_cast<std::uint64_t>(m_scaled)
                                    : static_cast<std::uint64_t>(m_scaled);
    QString text = QString::number(magnitude / Scale);
    if (const auto decimals = magnitude % Scale; decimals != 0) {
        QString digits = QStringLiteral("%1").arg(decimals, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return negative ? u'-' + text : text;
}

} // namespace rova::model
