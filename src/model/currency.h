#pragma once

#include "platform/text/moneyrange.h"

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace rova::model {

/// Money as the system stores it: a signed 64-bit integer holding the value
/// times 10000, so every amount carries exactly four decimals and sums of
/// amounts never pick up binary fractions. Its range is the program's one money
/// range (text/moneyrange.h), which every reader of a figure shares.
class Currency {
public:
    /// Number of scaled units in one whole unit of money.
    static constexpr std::int64_t Scale = text::kMoneyScale;

    constexpr Currency() = default;

    /// The amount whose scaled integer is `scaled` (1.5 is 15000).
    static constexpr Currency fromScaled(std::int64_t scaled) { return Currency(scaled); }

    /// The amount nearest to `value`, an exact half going to the even
    /// neighbour; empty when `value` is not finite or does not fit.
    static std::optional<Currency> fromDouble(double value);

    /// Reads a plain decimal text ("-12", "1.5", ".25", "3."): optional sign,
    /// ASCII digits, at most one decimal point. Decimals beyond the fourth
    /// round to the nearest, an exact half to the even neighbour. Empty when
    /// the text is not such a number or does not fit.
    static std::optional<Currency> fromText(QStringView text);

    constexpr std::int64_t scaled() const { return m_scaled; }

    /// The nearest double (correctly rounded while |scaled()| stays below 2^53).
    double toDouble() const;

    /// The shortest plain decimal text ("1080", "-0.25", "0.0001").
    QString toText() const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(std::int64_t scaled)
        : m_scaled(scaled)
    {
    }

    std::int64_t m_scaled = 0;
};

} // namespace rova::model
