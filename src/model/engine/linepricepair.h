#pragma once

#include "model/rounding.h"

namespace rova::model {

struct EstimateContext;
struct LineRow;

/// A line's unit price fMTan and its tax-included unit price fSouTan are a pair: whatever sets
/// one sets the other here, so neither stands beside a stale partner. The tax-included price of
/// a unit price is the price raised by the estimate's tax rate (RoundWithPercent by the tax
/// rounding fZHasu at the unit-price decimals); the unit price of a typed tax-included price is
/// that price taken back by the rate, rounded the same way. A payment line's two prices are
/// one amount.
class LinePricePair {
public:
    LinePricePair(RoundingMode taxRounding, int unitPriceDecimals, int taxRate);
    /// The pair by the estimate's tax rate and rounding (fZRitsu, fZHasu).
    explicit LinePricePair(const EstimateContext& context);

    /// The tax-included price of unit price `price` on a line of kind `lineKind`.
    double taxIncludedOf(double price, int lineKind) const;
    /// The unit price whose tax-included price is `taxIncluded`, on a line of kind `lineKind`.
    double priceOf(double taxIncluded, int lineKind) const;

    /// The line's unit price becomes `price`, its tax-included price follows.
    void setPrice(LineRow& line, double price) const;
    /// The line's tax-included price becomes `taxIncluded`, its unit price follows.
    void setTaxIncludedPrice(LineRow& line, double taxIncluded) const;

private:
    RoundingMode taxRounding_;
    int unitPriceDecimals_;
    int taxRate_;
};

} // namespace rova::model
