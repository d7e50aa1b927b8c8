/*
 * Gives a line the price an item master supplies. baseOf picks the item's unit price, cost or list
 * price by the price source, and priceAtRate scales that base by the estimate's price rate and
 * rounds it as unit prices are.
 */
#include "model/engine/itempriceforline.h"

#include "model/engine/estimatecontext.h"
#include "model/exactdecimal.h"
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
    // A missing base or an unknown source becomes 0, and a zero base skips the rate step entirely,
    // so no range check or rounding runs on it.
    const double base = baseOf(item, priceSource).value_or(0);
    return base == 0 ? 0 : priceAtRate(base, context);
}

double priceAtRate(double price, const EstimateContext& context)
{
    const ExactDecimal atRate
        = (ExactDecimal(checkedCurrency(price)) * ExactDecimal::whole(context.priceRate)).percent();
    return atRate.checkedRounded(context.unitPriceRounding, context.unitPriceDecimals).toDouble();
}

} // namespace rova::model
