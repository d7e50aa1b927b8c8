#include "model/engine/itempriceforline.h"

#include "model/engine/estimatecontext.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"

namespace rova::model {

namespace {

std::optional<double> baseOf(const ItemPrices& item, int priceSource)
{
    switch (priceSource) {
    case 1:
        return item.unitPrice;
    case 2:
        return item.cost;
    case 3:
        return item.listPrice;
    default:
        return std::nullopt;
    }
}

} // namespace

double itemPriceForLine(const ItemPrices& item, int priceSource, const EstimateContext& context)
{
    const Currency base = checkedCurrency(baseOf(item, priceSource).value_or(0));
    if (base.scaled() == 0)
        return 0;
    return RoundCurrency(context.unitPriceRounding, context.unitPriceDecimals,
        checkedCurrency(base.toDouble() * context.priceRate / 100.0));
}

} // namespace rova::model
