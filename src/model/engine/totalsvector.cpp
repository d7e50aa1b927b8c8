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
    for (double value : values_)
        checkedCurrency(value);
}

} // namespace rova::model
