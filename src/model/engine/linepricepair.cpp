#include "model/engine/linepricepair.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linekind.h"
#include "model/engine/linerow.h"
#include "model/moneyoutofrange.h"

namespace rova::model {

LinePricePair::LinePricePair(RoundingMode taxRounding, int unitPriceDecimals, int taxRate)
    : taxRounding_(taxRounding)
    , unitPriceDecimals_(unitPriceDecimals)
    , taxRate_(taxRate)
{
}

LinePricePair::LinePricePair(const EstimateContext& context)
    : LinePricePair(context.taxRounding, context.unitPriceDecimals, context.taxRate)
{
}

double LinePricePair::taxIncludedOf(double price, int lineKind) const
{
    if (lineKind == LinePayment)
        return price;
    return RoundWithPercent(taxRounding_, unitPriceDecimals_, taxRate_, checkedCurrency(price));
}

double LinePricePair::priceOf(double taxIncluded, int lineKind) const
{
    if (lineKind == LinePayment)
        return taxIncluded;
    return RoundCurrency(
        taxRounding_, unitPriceDecimals_, checkedCurrency(taxIncluded * 100 / (taxRate_ + 100)));
}

void LinePricePair::setPrice(LineRow& line, double price) const
{
    line.souTan = taxIncludedOf(price, line.gyoKu);
    line.mTan = decimalText(price);
}

void LinePricePair::setTaxIncludedPrice(LineRow& line, double taxIncluded) const
{
    line.souTan = taxIncluded;
    line.mTan = decimalText(priceOf(taxIncluded, line.gyoKu));
}

} // namespace rova::model
