#include "model/engine/totalsvector.h"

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

} // namespace rova::model
