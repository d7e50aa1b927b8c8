/*
 * Implements a decimal value as integer units with a count of decimals, where the value is units
 * divided by 10^decimals, so text and stored doubles convert without binary error. Sums and
 * products stay exact while the units fit; otherwise the operand with more decimals drops its last
 * ones, rounding half to even, and only whole-number overflow saturates. Conversion to money goes
 * through units at four decimals, which are then handed to the shared rounding helpers or to
 * Currency.
 */
#include "model/exactdecimal.h"

#include "model/widerounding.h"
#include "platform/text/decimalparts.h"
#include "platform/text/widemoney.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace rova::model {

namespace {

using Units = ExactDecimal::Units;

constexpr int MoneyDecimals = 4;
constexpr Units MostUnits = std::numeric_limits<Units>::max();

/// n / d (d > 0) to the nearest whole number, a half to the even one.
Units nearestEven(Units n, Units d)
{
    // Example: nearestEven(-15, 10): C++ division gives quotient -1 and rest -5, adjusted to -2
    // and 5; the other side is also 5, a tie, and -2 is even, so -1.5 becomes -2.
    Units quotient = n / d;
    Units rest = n % d;
    if (rest < 0) { // toward minus infinity, so that the rest is not negative
        --quotient;
        rest += d;
    }
    const Units other = d - rest; // 2 × rest could pass 128 bits
    return rest > other || (rest == other && quotient % 2 != 0) ? quotient + 1 : quotient;
}

std::optional<Units> timesTen(Units units)
{
    Units result = 0;
    if (__builtin_mul_overflow(units, Units(10), &result))
        return std::nullopt;
    return result;
}

} // namespace

ExactDecimal::ExactDecimal(Currency value)
    : units_(value.scaled())
    , decimals_(MoneyDecimals)
{
}

ExactDecimal ExactDecimal::whole(std::int64_t value)
{
    return {value, 0};
}

std::optional<ExactDecimal> ExactDecimal::fromText(QStringView text)
{
    const std::optional<text::DecimalParts> parts = text::splitDecimal(text.trimmed());
    if (!parts)
        return std::nullopt;
    Units units = 0;
    // Whole and fraction digits are read as one integer, so "-12.50" gives units -1250 with two
    // decimals; a digit string too long for the units gives no value.
    for (const QStringView digits : {parts->whole, parts->fraction})
        for (const QChar digit : digits)
            if (__builtin_mul_overflow(units, Units(10), &units)
                || __builtin_add_overflow(units, Units(digit.unicode() - u'0'), &units))
                return std::nullopt;
    return ExactDecimal(parts->negative ? -units : units, int(parts->fraction.size()));
}

std::optional<ExactDecimal> ExactDecimal::ofStored(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The double is printed as its shortest round-trip text, so 0.1 becomes units 1 with one
    // decimal rather than its binary expansion.
    return fromText(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

ExactDecimal ExactDecimal::shorter() const
{
    // Drops one decimal with half to even: units 125 at two decimals become 12 at one decimal.
    return {nearestEven(units_, 10), decimals_ - 1};
}

std::optional<ExactDecimal> ExactDecimal::withDecimals(int decimals) const
{
    ExactDecimal result = *this;
    // Only adds decimals: a value that already has as many or more is returned unchanged.
    for (; result.decimals_ < decimals; ++result.decimals_) {
        const std::optional<Units> units = timesTen(result.units_);
        if (!units)
            return std::nullopt;
        result.units_ = *units;
    }
    return result;
}

// The operand with more decimals gives up its last ones, the nearest, while the product would
// pass 128 bits; a product of whole numbers past them stays at the largest units.
ExactDecimal ExactDecimal::operator*(const ExactDecimal& other) const
{
    ExactDecimal left = *this;
    ExactDecimal right = other;
    Units product = 0;
    // Each pass removes one decimal from the finer operand, so the loop ends at the latest when
    // both operands are whole.
    while (__builtin_mul_overflow(left.units_, right.units_, &product)) {
        ExactDecimal& finer = left.decimals_ >= right.decimals_ ? left : right;
        if (finer.decimals_ == 0)
            return {(left.units_ < 0) != (right.units_ < 0) ? -MostUnits : MostUnits, 0};
        finer = finer.shorter();
    }
    return {product, left.decimals_ + right.decimals_};
}

// Both operands are brought to the decimals of the finer one; where the coarser one's units
// would pass 128 bits there, the finer one gives up its last decimals instead.
ExactDecimal ExactDecimal::operator+(const ExactDecimal& other) const
{
    ExactDecimal left = *this;
    ExactDecimal right = other;
    while (true) {
        const int decimals = std::max(left.decimals_, right.decimals_);
        const std::optional<ExactDecimal> a = left.withDecimals(decimals);
        const std::optional<ExactDecimal> b = right.withDecimals(decimals);
        Units sum = 0;
        if (a && b && !__builtin_add_overflow(a->units_, b->units_, &sum))
            return {sum, decimals};
        // When both operands are whole and still overflow, the sum saturates with the sign of the
        // left operand.
        if (decimals == 0)
            return {(left.units_ < 0) ? -MostUnits : MostUnits, 0};
        ExactDecimal& finer = left.decimals_ >= right.decimals_ ? left : right;
        finer = finer.shorter();
    }
}

ExactDecimal ExactDecimal::operator-(const ExactDecimal& other) const
{
    return *this + ExactDecimal(-other.units_, other.decimals_);
}

ExactDecimal ExactDecimal::dividedByPowerOfTen(int places) const
{
    // Exact, because only the decimal count grows: units 5 at 0 decimals shifted by 2 places reads
    // 0.05.
    return {units_, decimals_ + places};
}

std::optional<Units> ExactDecimal::scaledToMoney() const
{
    // At four decimals or fewer the units are scaled up exactly: 1.5, stored as units 15 with 1
    // decimal, becomes 15000.
    if (decimals_ <= MoneyDecimals) {
        const std::optional<ExactDecimal> scaled = withDecimals(MoneyDecimals);
        return scaled ? std::optional(scaled->units_) : std::nullopt;
    }
    // The divisor is 10^(decimals - 4): units 123456 at six decimals divide by 100, giving 1235
    // after rounding half to even.
    Units divisor = 1;
    for (int d = MoneyDecimals; d < decimals_; ++d) {
        if (__builtin_mul_overflow(divisor, Units(10), &divisor))
            return Units(0); // a figure below 10^-38 that many decimals hold
    }
    return nearestEven(units_, divisor);
}

std::optional<Currency> ExactDecimal::rounded(RoundingMode mode, int digits) const
{
    const std::optional<Units> scaled = scaledToMoney();
    if (!scaled)
        return std::nullopt;
    return roundedScaledFigure(mode, digits, *scaled);
}

std::optional<text::WideScaledMoney> ExactDecimal::roundedWide(RoundingMode mode, int digits) const
{
    const std::optional<Units> scaled = scaledToMoney();
    if (!scaled)
        return std::nullopt;
    return roundedWideFigure(mode, digits, *scaled);
}

Currency ExactDecimal::checkedRounded(RoundingMode mode, int digits, Figure figure) const
{
    if (const std::optional<Currency> result = rounded(mode, digits))
        return *result;
    // The exception receives the value itself together with the figure kind given by the caller.
    throw MoneyOutOfRange(this->figure(), figure);
}

QString ExactDecimal::toText() const
{
    const bool negative = units_ < 0;
    // The magnitude is taken as unsigned, so the most negative units still yield their digits.
    QString digits = text::wideDigits(negative ? -static_cast<unsigned __int128>(units_)
                                               : static_cast<unsigned __int128>(units_));
    if (decimals_ > 0) {
        // Padded to at least one digit before the point: units 5 at three decimals give "0005",
        // then "0.005"; trailing zeros and a bare point are then removed.
        digits = digits.rightJustified(decimals_ + 1, u'0');
        digits.insert(digits.size() - decimals_, u'.');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    return negative && digits != u"0" ? u'-' + digits : digits;
}

std::optional<Currency> ExactDecimal::money() const
{
    const std::optional<Units> scaled = scaledToMoney();
    // Only scaled units within the int64 range become a Currency; larger magnitudes give no value.
    if (!scaled || *scaled < std::numeric_limits<std::int64_t>::min()
        || *scaled > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return Currency::fromScaled(static_cast<std::int64_t>(*scaled));
}

} // namespace rova::model
