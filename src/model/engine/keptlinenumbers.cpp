#include "model/engine/keptlinenumbers.h"

#include "model/rounding.h"

namespace rova::model {

double keptLineNumber(int decimals, Currency value)
{
    return RoundCurrency(RoundingMode::HalfAwayFromZero, decimals, value);
}

} // namespace rova::model
