#include "model/engine/keptlinenumbers.h"

#include "model/moneyoutofrange.h"
#include "model/rounding.h"

namespace rova::model {

double keptLineNumber(int decimals, Currency value)
{
    return RoundCurrency(RoundingMode::HalfAwayFromZero, decimals, value);
}

// Fewer decimals than money's four are rounded once from the digits as written; the four of
// money are read as every amount reads them, an exact half to the even neighbour.
std::optional<double> keptLineNumber(int decimals, QStringView number)
{
    const QStringView written = number.trimmed();
    const std::optional<Currency> kept = decimals < LineMoneyDecimals
        ? roundedDecimalText(RoundingMode::HalfAwayFromZero, decimals, written)
        : Currency::fromText(written);
    return kept ? std::optional<double>(keptLineNumber(decimals, *kept)) : std::nullopt;
}

double keptLineQuantity(double value)
{
    return RoundOnce(
        RoundingMode::HalfAwayFromZero, LineQuantityDecimals, value, Figure::EstimateQuantity);
}

double keptTypedPrice(double value)
{
    return RoundOnce(
        RoundingMode::HalfAwayFromZero, LineTypedPriceDecimals, value, Figure::UnitPrice);
}

double keptComputedNumber(int decimals, double value, Figure figure)
{
    return keptLineNumber(decimals, checkedCurrency(value, figure));
}

} // namespace rova::model
