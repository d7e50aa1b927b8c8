/*
 * Converts the exact wide sum out: to an amount only inside the scaled money limits, to the
 * nearest double, or to exact decimal text.
 */
#include "model/moneysum.h"

namespace rova::model {

std::optional<Currency> MoneySum::money() const
{
    if (scaled_ < text::kMinScaledMoney || scaled_ > text::kMaxScaledMoney)
        return std::nullopt;
    return Currency::fromScaled(static_cast<std::int64_t>(scaled_));
}

double MoneySum::toDouble() const
{
    return static_cast<double>(static_cast<long double>(scaled_) / text::kMoneyScale);
}

QString MoneySum::toText() const
{
    return text::wideMoneyText(scaled_);
}

} // namespace rova::model
