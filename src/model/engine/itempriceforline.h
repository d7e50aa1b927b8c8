#pragma once

#include <optional>

namespace rova::model {

struct EstimateContext;

/// The three prices of an item of the items master (fTanka, fGenka, fTeika); empty when null.
struct ItemPrices {
    std::optional<double> unitPrice;
    std::optional<double> cost;
    std::optional<double> listPrice;
};

/// The unit price an item gives a line of an estimate: its unit price, cost or list price as
/// the estimate's price source (header fTanKu) is 1, 2 or 3, at the estimate's price rate,
/// rounded as unit prices are; 0 for another source or a missing or zero base.
double itemPriceForLine(const ItemPrices& item, int priceSource, const EstimateContext& context);

/// `price` at the estimate's price rate (単価率, header fTRitsu), from the exact product, rounded
/// as unit prices are: a master price given to a line (code entry, the compound letter A,
/// 単価文字 taken back). Throws MoneyOutOfRange beyond the money range.
double priceAtRate(double price, const EstimateContext& context);

} // namespace rova::model
