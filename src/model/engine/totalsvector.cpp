/*
 * Adds or subtracts the 22 positions one by one, and checks each position against the money range
 * in order, stopping at the first that checkedCurrency refuses; position 17 is checked as the
 * tax-included amount and every other position as an amount.
 */
#include "model/engine/totalsvector.h"

#include "model/moneyoutofrange.h"

namespace rova::model {

TotalsVector& TotalsVector::operator+=(const TotalsVector& other)
{
    for (int i = 0; i < Size; ++i)
        (*this)[i] += other[i];
    return *this;
}

TotalsVector& TotalsVector::operator-=(const TotalsVector& other)
{
    for (int i = 0; i < Size; ++i)
        (*this)[i] -= other[i];
    return *this;
}

void TotalsVector::checkMoneyRange() const
{
    for (int position = 0; position < Size; ++position)
        checkedCurrency(values_[std::size_t(position)],
            position == TaxIncluded ? Figure::TaxIncludedAmount : Figure::Amount);
}

} // namespace rova::model
