#include "model/engine/keptlinenumbers.h"

#include "model/moneyoutofrange.h"
#include "model/rounding.h"

namespace rova::model {

double keptLineNumber(int decimals, Currency value)
{
    return RoundCurrency(RoundingMode::HalfAwayFromZero, decimals, value);
}

double keptLineQuantity(double value)
{
    return keptLineNumber(LineQuantityDecimals, checkedCurrency(value));
}

} // namespace rova::model
