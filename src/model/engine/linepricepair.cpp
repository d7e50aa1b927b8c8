/*
 * Keeps a line's unit price and tax-included unit price consistent. taxIncludedOf and priceOf
 * convert one into the other by the tax rate and rounding, agree tests whether a pair already
 * matches in either direction, and settled chooses the pair a line ends with. settle reads the
 * line through heldPrices, applies settled and writes back only what changed, while setPrice and
 * setTaxIncludedPrice overwrite one price and derive the other. A payment line passes its price
 * through unchanged in both directions.
 */
#include "model/engine/linepricepair.h"

#include "model/currency.h"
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

LinePricePair::Lead LinePricePair::leadingPriceOf(TaxMode taxMode)
{
    return taxMode == TaxMode::Included ? Lead::TaxIncluded : Lead::Price;
}

bool LinePricePair::isPairKind(int lineKind)
{
    return lineKind == LineNormal || lineKind == LineCompound || lineKind == LinePriceText;
}

std::optional<LinePricePair::Lead> LinePricePair::leadOnLine(int lineKind, TaxMode taxMode)
{
    if (!isPairKind(lineKind))
        return std::nullopt;
    return lineKind == LinePriceText ? Lead::Price : leadingPriceOf(taxMode);
}

double LinePricePair::taxIncludedOf(double price, int lineKind) const
{
    if (lineKind == LinePayment)
        return price;
    // At a rate of 10, a unit price of 1000 gives 1100 before the unit-price rounding.
    return RoundWithPercent(
        taxRounding_, unitPriceDecimals_, taxRate_, checkedCurrency(price, Figure::UnitPrice));
}

// The exact quotient taken to four decimals and rounded, as the tax of an amount is.
double LinePricePair::priceOf(double taxIncluded, int lineKind) const
{
    if (lineKind == LinePayment)
        return taxIncluded;
    const Currency given = checkedCurrency(taxIncluded, Figure::UnitPrice);
    // The price is the given amount times 100 over rate plus 100, so 1100 at a rate of 10 gives
    // 1000. An empty result means the quotient left the money range, reported with an approximate
    // double.
    const std::optional<Currency> price
        = roundedRatio(taxRounding_, unitPriceDecimals_, given, 100, taxRate_ + 100);
    if (!price)
        throw MoneyOutOfRange(given.toDouble() * 100 / (taxRate_ + 100), Figure::UnitPrice);
    return price->toDouble();
}

bool LinePricePair::agree(double price, double taxIncluded, int lineKind) const
{
    const Currency givenPrice = checkedCurrency(price);
    const Currency givenTaxIncluded = checkedCurrency(taxIncluded);
    // Either direction is enough because rounding can make the two conversions disagree: the pair
    // agrees if the derived tax-included price matches, or if the derived unit price does.
    return checkedCurrency(taxIncludedOf(price, lineKind)) == givenTaxIncluded
        || checkedCurrency(priceOf(taxIncluded, lineKind)) == givenPrice;
}

std::optional<LinePricePair::Prices> LinePricePair::heldPrices(
    const QString& priceText, double taxIncluded)
{
    const QString text = priceText.trimmed();
    if (text.isEmpty())
        return Prices{std::nullopt, taxIncluded};
    const std::optional<Currency> price = Currency::fromText(text);
    if (!price)
        return std::nullopt;
    return Prices{price->toDouble(), taxIncluded};
}

std::optional<LinePricePair::Prices> LinePricePair::settled(
    const Prices& held, int lineKind, Lead lead) const
{
    const double price = held.price.value_or(0);
    const double taxIncluded = held.taxIncluded;
    const Prices fromPrice{price, taxIncludedOf(price, lineKind)};
    const Prices fromTaxIncluded{priceOf(taxIncluded, lineKind), taxIncluded};
    std::optional<Prices> settled;
    if (lineKind == LinePriceText) // no tax-included price is typed on it: the unit price rules
        settled = Prices{held.price, fromPrice.taxIncluded};
    else if (price == 0 && taxIncluded == 0)
        return std::nullopt;
    else if (taxIncluded == 0)
        settled = fromPrice;
    else if (price == 0)
        settled = fromTaxIncluded;
    else if (!agree(price, taxIncluded, lineKind))
        settled = lead == Lead::Price ? fromPrice : fromTaxIncluded;
    // A result equal to what the line holds returns nothing, so settle reports no change. An
    // agreeing pair leaves settled empty and also returns empty.
    if (settled == held)
        return std::nullopt;
    return settled;
}

bool LinePricePair::settle(LineRow& line, Lead lead) const
{
    const std::optional<Prices> held = heldPrices(line.mTan, line.souTan);
    const std::optional<Prices> settledPrices
        = held ? settled(*held, line.gyoKu, lead) : std::nullopt;
    if (!settledPrices)
        return false;
    // fMTan is rewritten only when its value changed, so otherwise the text as typed is kept. A
    // price-text line with empty fMTan keeps its empty price and skips this branch.
    if (settledPrices->price != held->price)
        line.mTan = decimalText(*settledPrices->price);
    line.souTan = settledPrices->taxIncluded;
    return true;
}

bool LinePricePair::settle(LineRow& line, TaxMode taxMode) const
{
    const std::optional<Lead> lead = leadOnLine(line.gyoKu, taxMode);
    return lead && settle(line, *lead);
}

void LinePricePair::setPrice(LineRow& line, double price) const
{
    line.souTan = taxIncludedOf(price, line.gyoKu);
    line.mTan = decimalTextWithin(price, 0, Figure::UnitPrice);
}

void LinePricePair::setTaxIncludedPrice(LineRow& line, double taxIncluded) const
{
    line.souTan = taxIncluded;
    line.mTan = decimalText(priceOf(taxIncluded, line.gyoKu));
}

} // namespace rova::model
