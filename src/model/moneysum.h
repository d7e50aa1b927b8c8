#pragma once

#include "model/currency.h"
#include "platform/text/moneyrange.h"
#include "platform/text/widemoney.h"

#include <QString>

#include <optional>

namespace rova::model {

/// An exact sum of amounts. Each amount lies within the money range, but their sum may pass it
/// (an invoice's amount due adds the previous invoice and the amount with tax, each of which
/// may be near the largest), so it is kept wider than Currency and never wraps.
class MoneySum {
public:
    MoneySum() = default;
    explicit MoneySum(Currency first) { *this += first; }
    /// The sum whose value × 10^4 is `scaled`.
    static MoneySum ofScaled(text::WideScaledMoney scaled)
    {
        MoneySum sum;
        sum.scaled_ = scaled;
        return sum;
    }

    MoneySum& operator+=(Currency value)
    {
        scaled_ += value.scaled();
        return *this;
    }
    MoneySum& operator-=(Currency value)
    {
        scaled_ -= value.scaled();
        return *this;
    }
    MoneySum& operator+=(const MoneySum& other)
    {
        scaled_ += other.scaled_;
        return *this;
    }
    MoneySum& operator-=(const MoneySum& other)
    {
        scaled_ -= other.scaled_;
        return *this;
    }

    bool isZero() const { return scaled_ == 0; }
    /// The sum × 10^4, exact.
    text::WideScaledMoney scaled() const { return scaled_; }

    /// The sum as an amount; empty when it lies beyond the money range.
    std::optional<Currency> money() const;
    /// The nearest double.
    double toDouble() const;
    /// The shortest plain decimal text, exact also beyond the money range.
    QString toText() const;

private:
    text::WideScaledMoney scaled_ = 0;
};

inline MoneySum operator+(MoneySum sum, Currency value)
{
    return sum += value;
}
inline MoneySum operator-(MoneySum sum, Currency value)
{
    return sum -= value;
}
inline MoneySum operator+(MoneySum sum, const MoneySum& other)
{
    return sum += other;
}
inline MoneySum operator-(MoneySum sum, const MoneySum& other)
{
    return sum -= other;
}

} // namespace rova::model
