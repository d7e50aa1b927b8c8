#include "features/masters/edits/changedvalue.h"

#include <cmath>

namespace rova::masters {

namespace {

model::Currency asCurrency(double value)
{
    return model::Currency::fromDouble(value).value_or(model::Currency());
}

double unitOf(PriceDigits digits)
{
    return std::pow(10.0, int(digits) - 1);
}

} // namespace

double RoundChangedPrice(double value, PriceDigits digits, model::RoundingMode mode)
{
    const model::Currency price = asCurrency(value);
    if (price == model::Currency())
        return value;
    if (digits == PriceDigits::OneDecimal)
        return model::RoundCurrency(mode, 1, price);
    if (digits == PriceDigits::Whole)
        return model::RoundCurrency(mode, 0, price);
    const double unit = unitOf(digits);
    if (price.toDouble() <= unit)
        return model::RoundCurrency(mode, 1, price);
    return model::RoundCurrency(mode, 0, asCurrency(price.toDouble() / unit)) * unit;
}

double RoundChangedLabourFactor(double value, int decimals, model::RoundingMode mode)
{
    return model::RoundCurrency(mode, decimals, asCurrency(value));
}

double PercentOf(int percent, double base)
{
    return percent * base / 100;
}

} // namespace rova::masters
