/*
 * Rounds batch-changed prices and labour factors from their exact values. Both go through
 * roundedOrBeyond, which rounds into a Currency and, when that yields nothing, returns the
 * figure's double through MoneyOutOfRange.
 */
#include "features/masters/edits/changedvalue.h"

#include "model/moneyoutofrange.h"

namespace rova::masters {

namespace {

/// `value` rounded to `digits` decimals (below 0: tens, hundreds, …); beyond the money range
/// the nearest double of the figure, which no money field takes.
double roundedOrBeyond(const model::ExactDecimal& value, int digits, model::RoundingMode mode)
{
    if (const std::optional<model::Currency> rounded = value.rounded(mode, digits))
        return rounded->toDouble();
    return model::MoneyOutOfRange(value.figure()).value();
}

std::int64_t unitOf(PriceDigits digits)
{
    std::int64_t unit = 1;
    // Gives 10 to the power of (digits - 1): Tens (2) gives 10 and TenMillions (8) gives
    // 10,000,000.
    for (int d = 1; d < int(digits); ++d)
        unit *= 10;
    return unit;
}

} // namespace

double RoundChangedPrice(
    const model::ExactDecimal& value, PriceDigits digits, model::RoundingMode mode)
{
    // Zero returns 0 at once, whatever the entry.
    if (value.isZero())
        return 0;
    if (digits == PriceDigits::OneDecimal)
        return roundedOrBeyond(value, 1, mode);
    if (digits == PriceDigits::Whole)
        return roundedOrBeyond(value, 0, mode);
    // When the value has no money form, the comparison with the unit is skipped and the price
    // rounds to whole units.
    const std::optional<model::Currency> price = value.money();
    const model::Currency unit = model::Currency::fromScaled(unitOf(digits) * model::Currency::Scale);
    // With unit 100 (entry 3), a price of 80 keeps one decimal, while 250.4 goes to 1 - 3 = -2
    // digits, which is hundreds: 300 with 四捨五入.
    if (price && *price <= unit)
        return roundedOrBeyond(value, 1, mode);
    // The digit count 1 - digits turns entry 2 (Tens) into -1, meaning rounding to tens.
    return roundedOrBeyond(value, 1 - int(digits), mode);
}

double RoundChangedLabourFactor(
    const model::ExactDecimal& value, int decimals, model::RoundingMode mode)
{
    return roundedOrBeyond(value, decimals, mode);
}

model::ExactDecimal PercentOf(int percent, double base)
{
    // A base that does not convert to Currency counts as zero, so the result is 0.
    const std::optional<model::Currency> amount = model::Currency::fromDouble(base);
    return (model::ExactDecimal(amount.value_or(model::Currency()))
        * model::ExactDecimal::whole(percent))
        .percent();
}

} // namespace rova::masters
