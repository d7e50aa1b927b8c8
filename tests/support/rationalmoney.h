#pragma once

// Exact rational arithmetic of the rule every money figure follows, for the expectations of
// tests: the exact product or sum of the operands, taken to the four decimals of money (the
// nearest, a half to the even neighbour), then rounded by the rounding mode at the kept
// decimals, by its magnitude. Figures are n / d of 128-bit integers; no double is involved.

#include <QString>


namespace rova::test {

class RationalMoney {
public:
    using Wide = __int128;

    /// A plain decimal text ("-12", "4458223.083").
    static RationalMoney of(const char* decimal)
    {
        RationalMoney r{0, 1};
        bool negative = false;
        bool fraction = false;
        for (const char* c = decimal; *c; ++c) {
            if (*c == '-')
                negative = true;
            else if (*c == '.')
                fraction = true;
            else if (*c != ',') {
                r.n = r.n * 10 + (*c - '0');
                if (fraction)
                    r.d *= 10;
            }
        }
        if (negative)
            r.n = -r.n;
        return r;
    }
    static RationalMoney whole(long long value) { return {value, 1}; }

    RationalMoney operator*(const RationalMoney& o) const { return reduced(n * o.n, d * o.d); }
    RationalMoney operator+(const RationalMoney& o) const
    {
        return reduced(n * o.d + o.n * d, d * o.d);
    }
    RationalMoney operator-(const RationalMoney& o) const
    {
        return reduced(n * o.d - o.n * d, d * o.d);
    }
    RationalMoney percent() const { return reduced(n, d * 100); }
    /// The figure divided by `divisor` (above 0).
    RationalMoney dividedBy(long long divisor) const { return reduced(n, d * divisor); }

    /// The figure by the rule: to four decimals, then to `digits` decimals (below 0 tens,
    /// hundreds, …) by `mode` (1 or 0 四捨五入, 2 切り捨て, 3 切り上げ), as its shortest plain
    /// decimal text.
    QString ruled(int mode, int digits) const
    {
        const Wide scaled = nearestEven(n * 10000, d);
        Wide step = 1;
        for (int k = digits; k < 4; ++k)
            step *= 10;
        const Wide magnitude = scaled < 0 ? -scaled : scaled;
        Wide steps = magnitude / step;
        const Wide rest = magnitude % step;
        if ((mode <= 1 && 2 * rest >= step) || (mode == 3 && rest != 0))
            ++steps;
        return textOf(scaled < 0 ? -steps * step : steps * step);
    }

private:
    RationalMoney(Wide numerator, Wide denominator)
        : n(numerator)
        , d(denominator)
    {
    }
    static RationalMoney reduced(Wide numerator, Wide denominator)
    {
        const Wide g = gcd(numerator < 0 ? -numerator : numerator, denominator);
        return g > 1 ? RationalMoney(numerator / g, denominator / g)
                     : RationalMoney(numerator, denominator);
    }
    static Wide gcd(Wide a, Wide b) { return b == 0 ? a : gcd(b, a % b); }
    /// a / b (b > 0) to the nearest whole number, a half to the even one.
    static Wide nearestEven(Wide a, Wide b)
    {
        Wide q = a / b;
        Wide r = a % b;
        if (r < 0) {
            --q;
            r += b;
        }
        return 2 * r > b || (2 * r == b && q % 2 != 0) ? q + 1 : q;
    }
    /// Ten-thousandths as plain decimal text without trailing zeros.
    static QString textOf(Wide scaled)
    {
        const bool negative = scaled < 0;
        Wide magnitude = negative ? -scaled : scaled;
        QString digits;
        do {
            digits.prepend(QChar(u'0' + int(magnitude % 10)));
            magnitude /= 10;
        } while (magnitude != 0);
        digits = digits.rightJustified(5, u'0');
        digits.insert(digits.size() - 4, u'.');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
        return negative && digits != u"0" ? u'-' + digits : digits;
    }

    Wide n;
    Wide d;
};

} // namespace rova::test
