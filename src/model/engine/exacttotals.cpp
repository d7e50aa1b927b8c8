/*
 * Turns each total into a whole number of its unit in a 128-bit integer, adds and subtracts those
 * exactly, and turns them back. The money range is checked on the way in and on the way out, never
 * during the sums.
 */
#include "model/engine/exacttotals.h"

#include "model/moneyoutofrange.h"

#include <cmath>
#include <limits>

namespace rova::model {

namespace {

using P = TotalsVector;

/// Units in one labour-factor unit.
constexpr long double kLabourUnits = 1e8L;

bool isLabourFactor(int position)
{
    return position == P::LabourFactorEstimate || position == P::LabourFactorCost
        || position == P::LabourFactorAllEstimate || position == P::LabourFactorAllCost;
}

Figure figureOf(int position)
{
    // Only the tax-included total is checked against the tax-included range; every other figure
    // against the amount range.
    return position == P::TaxIncluded ? Figure::TaxIncludedAmount : Figure::Amount;
}

__int128 unitsOf(double value, int position)
{
    // Zero skips the range check and gives 0 units.
    if (value == 0)
        return 0;
    // The range check runs for labour-factor totals as well before they are scaled by their own
    // unit.
    const Currency money = checkedCurrency(value, figureOf(position));
    if (!isLabourFactor(position))
        return money.scaled();
    // Labour factors are rounded to the nearest hundred-millionth: 3.0864 gives 308640000 units.
    return static_cast<__int128>(std::nearbyint(static_cast<long double>(value) * kLabourUnits));
}

double valueOf(__int128 units, int position)
{
    if (isLabourFactor(position))
        return static_cast<double>(static_cast<long double>(units) / kLabourUnits);
    // Money units that do not fit 64 bits throw with the exact figure, before any conversion.
    if (units > std::numeric_limits<std::int64_t>::max()
        || units < std::numeric_limits<std::int64_t>::min())
        throw MoneyOutOfRange(ExactFigure{units, text::kMoneyDecimals}, figureOf(position));
    return Currency::fromScaled(static_cast<std::int64_t>(units)).toDouble();
}

} // namespace

ExactTotals::ExactTotals(const TotalsVector& totals)
{
    for (int p = 0; p < P::Size; ++p)
        units_[std::size_t(p)] = unitsOf(totals[p], p);
}

ExactTotals& ExactTotals::operator+=(const ExactTotals& other)
{
    // Plain 128-bit arithmetic; the range is checked only when totals() reads the result.
    for (std::size_t p = 0; p < units_.size(); ++p)
        units_[p] += other.units_[p];
    return *this;
}

ExactTotals& ExactTotals::operator-=(const ExactTotals& other)
{
    for (std::size_t p = 0; p < units_.size(); ++p)
        units_[p] -= other.units_[p];
    return *this;
}

TotalsVector ExactTotals::totals() const
{
    TotalsVector totals;
    for (int p = 0; p < P::Size; ++p)
        totals[p] = valueOf(units_[std::size_t(p)], p);
    return totals;
}

} // namespace rova::model
