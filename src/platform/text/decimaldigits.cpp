/*
 * Holds a non-negative decimal as a string of significant digits plus the position of the decimal
 * point, and rounds it on that text. Both factories pass raw digits to the constructor, which
 * strips leading and trailing zeros so each value has one form. Both rounding methods reduce their
 * request to a count of leading digits to keep and share roundedKeeping.
 */
#include "platform/text/decimaldigits.h"

#include "platform/text/decimalparts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace rova::text {

DecimalDigits::DecimalDigits(std::string digits, int exponent)
    : m_digits(std::move(digits))
    , m_exponent(exponent)
{
    // Trailing zeros leave the value alone because the exponent marks the point; each leading zero
    // moves the point, so "00123" with exponent 3 becomes "123" with exponent 1 (0.123 x 10).
    const auto last = m_digits.find_last_not_of('0');
    m_digits.resize(last == std::string::npos ? 0 : last + 1);
    const auto first = m_digits.find_first_not_of('0');
    if (first != std::string::npos && first > 0) {
        m_digits.erase(0, first);
        m_exponent -= int(first);
    }
    // An all-zero or empty input becomes the one form of zero: no digits, exponent 0.
    if (m_digits.empty())
        m_exponent = 0;
}

DecimalDigits DecimalDigits::fromDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(
        buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    // "d.ddde+XX": the mantissa digits, then the power of ten of the first digit.
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int power = std::atoi(text.c_str() + e + 1);
    // d.ddd x 10^power equals 0.dddd x 10^(power + 1): "1.005e+00" gives digits "1005" and
    // exponent 1.
    return DecimalDigits(std::move(digits), power + 1);
}

DecimalDigits DecimalDigits::fromDecimal(const DecimalParts& parts)
{
    // The whole part's length places the point: "012" and "50" give "01250" with exponent 3,
    // normalised to "125" with exponent 2, that is 12.5.
    return DecimalDigits((parts.whole.toString() + parts.fraction.toString()).toStdString(),
        int(parts.whole.size()));
}

int DecimalDigits::digitAt(int place) const
{
    // Index = exponent - 1 - place: for 12.5 (exponent 2) place 0 reads index 1, the '2'; places
    // beyond the digits read as 0.
    const int index = m_exponent - 1 - place;
    if (index < 0 || index >= int(m_digits.size()))
        return 0;
    return m_digits[std::size_t(index)] - '0';
}

DecimalDigits DecimalDigits::roundedToDecimals(int decimals) const
{
    // Keeping exponent + decimals digits cuts right after the wanted decimal: 1.005 (exponent 1)
    // to 2 decimals keeps 3 digits.
    return isZero() ? *this : roundedKeeping(m_exponent + decimals);
}

DecimalDigits DecimalDigits::roundedToSignificant(int count) const
{
    return roundedKeeping(count);
}

DecimalDigits DecimalDigits::roundedKeeping(int keep) const
{
    if (keep >= int(m_digits.size()))
        return *this;
    // With keep 0 the first digit alone decides, so 0.5 to 0 decimals becomes 1 through the carry
    // below; with keep below 0 the value is under half the last kept place and rounds to zero.
    if (keep < 0)
        return DecimalDigits({}, 0);
    std::string kept = m_digits.substr(0, std::size_t(keep));
    // Only the first dropped digit decides, on exact decimal digits: 1.005 keeps "100", sees '5'
    // and becomes "101", that is 1.01.
    if (m_digits[std::size_t(keep)] < '5')
        return DecimalDigits(std::move(kept), m_exponent);
    for (auto digit = kept.rbegin(); digit != kept.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return DecimalDigits(std::move(kept), m_exponent);
        }
        *digit = '0';
    }
    // Every kept digit was 9 and is now 0: 9.99 to 1 decimal turns "99" into "00", then "100" with
    // exponent 2, normalised to "1", that is 10.
    return DecimalDigits("1" + kept, m_exponent + 1); // carried past the first digit
}

} // namespace rova::text
