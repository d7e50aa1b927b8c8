#pragma once

#include "model/currency.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "platform/text/widemoney.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace rova::model {

/// A decimal figure kept exactly: a 128-bit count of units of 10^-decimals. A product, a sum or
/// a per cent of amounts, prices, quantities and rates is worked out in it, never through a
/// double, and the result is rounded once by the rule of money (`rounded`): the exact figure
/// taken to the four decimals of money, then rounded by the mode at the kept decimals.
///
/// Products add their decimals; one whose digits would pass 128 bits (a chain of link
/// quantities of many decimals) drops its last decimals, the nearest, first, and only a figure
/// whose whole part alone passes them (beyond 10^38, far past every range) stops growing there.
class ExactDecimal {
public:
    using Units = __int128;

    ExactDecimal() = default;
    /// The amount `value` exactly (its four decimals).
    ExactDecimal(Currency value); // NOLINT(google-explicit-constructor): an amount is one
    /// The whole number `value`.
    static ExactDecimal whole(std::int64_t value);
    /// A plain decimal text, exactly with every decimal it is written with: an optional sign,
    /// ASCII digits and at most one point, blanks around ("-12", "1.23456", ".5"). Empty for any
    /// other text and for more digits than 128 bits hold.
    static std::optional<ExactDecimal> fromText(QStringView text);
    /// The decimal a stored double stands for: its shortest text, every digit of it (a factor
    /// of 1.23456). Empty for a value that is not finite.
    static std::optional<ExactDecimal> ofStored(double value);

    ExactDecimal operator*(const ExactDecimal& other) const;
    ExactDecimal operator+(const ExactDecimal& other) const;
    ExactDecimal operator-(const ExactDecimal& other) const;
    ExactDecimal& operator+=(const ExactDecimal& other) { return *this = *this + other; }
    /// The figure divided by 100, exactly: `percent` per cent of an amount is
    /// (amount × percent).percent().
    ExactDecimal percent() const { return dividedByPowerOfTen(2); }
    /// The figure divided by 10^`places` (0 or more), exactly.
    ExactDecimal dividedByPowerOfTen(int places) const;

    bool isZero() const { return units_ == 0; }
    bool operator==(const ExactDecimal& other) const { return (*this - other).isZero(); }
    bool isNegative() const { return units_ < 0; }

    /// The figure taken to the four decimals of money (the nearest, an exact half to the even
    /// neighbour) and then rounded to `digits` decimals by `mode` (below 0: to tens, hundreds,
    /// …; an unknown mode keeps the four). Empty when the result leaves the money range.
    std::optional<Currency> rounded(RoundingMode mode, int digits) const;
    /// `rounded` as wide as it comes (value × 10^4), for a sum that may pass the money range;
    /// empty only past 128 bits.
    std::optional<text::WideScaledMoney> roundedWide(RoundingMode mode, int digits) const;
    /// `rounded`, throwing MoneyOutOfRange that names `figure` and this figure with every digit
    /// beyond the money range.
    Currency checkedRounded(RoundingMode mode, int digits, Figure figure = Figure::Amount) const;
    /// The figure at the four decimals of money only; empty beyond the money range.
    std::optional<Currency> money() const;
    /// The plain decimal text of the figure with every decimal it holds, without trailing zeros
    /// ("-12", "90250.625"), for text::FormatDecimal.
    QString toText() const;
    /// The figure as the range messages name it.
    ExactFigure figure() const { return {units_, decimals_}; }

private:
    ExactDecimal(Units units, int decimals)
        : units_(units)
        , decimals_(decimals)
    {
    }
    /// The figure with one decimal fewer, the nearest (an exact half to the even neighbour).
    ExactDecimal shorter() const;
    /// The figure with `decimals` decimals (not fewer than it has); empty when its units would
    /// pass 128 bits.
    std::optional<ExactDecimal> withDecimals(int decimals) const;
    /// The figure's units at the four decimals of money, nearest, a half to even; empty when
    /// they pass 128 bits.
    std::optional<Units> scaledToMoney() const;

    Units units_ = 0;
    int decimals_ = 0;
};

} // namespace rova::model
