#pragma once

#include <string>

namespace rova::text {

struct DecimalParts;

/// The magnitude of a finite double as decimal digits: 0.d1d2d3... x 10^exponent. Built from the
/// shortest text that reads back as the same double, so rounding works on the decimal value the
/// user sees (1.005 rounds to 1.01), not on its binary approximation.
class DecimalDigits {
public:
    /// The digits of |value|; `value` must be finite.
    static DecimalDigits fromDouble(double value);
    /// The digits of the plain decimal `parts` (text::splitDecimal), exactly as written.
    static DecimalDigits fromDecimal(const DecimalParts& parts);

    bool isZero() const { return m_digits.empty(); }
    /// Significant digits without leading or trailing zeros; empty for zero.
    const std::string& digits() const { return m_digits; }
    /// The number of digits before the decimal point (negative for leading decimal zeros).
    int exponent() const { return m_exponent; }
    /// The digit at `place`: 0 the units, 1 the tens, -1 the tenths.
    int digitAt(int place) const;

    /// Rounded half away from zero to `decimals` digits after the point.
    DecimalDigits roundedToDecimals(int decimals) const;
    /// Rounded half away from zero to `count` significant digits.
    DecimalDigits roundedToSignificant(int count) const;

private:
    DecimalDigits(std::string digits, int exponent);
    DecimalDigits roundedKeeping(int keep) const;

    std::string m_digits;
    int m_exponent = 0;
};

} // namespace rova::text
