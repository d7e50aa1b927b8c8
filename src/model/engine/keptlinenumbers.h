#pragma once

#include "model/currency.h"

namespace rova::model {

/// The decimals a detail line keeps of a number given to it, rounded half away from zero. A
/// quantity (見積数, 原価数), typed into its cell or read from a file, keeps the three the grid
/// shows, so that the line's amounts are computed from what it shows;
constexpr int LineQuantityDecimals = 3;
/// a unit price, cost, tax-included price or list price typed into its cell keeps one;
constexpr int LineTypedPriceDecimals = 1;
/// one read from a file keeps the four of money, as a price derived from another does.
constexpr int LineMoneyDecimals = 4;

/// What a line keeps of `value` given to a field that keeps `decimals`.
double keptLineNumber(int decimals, Currency value);
/// What a line keeps of a quantity `value`, typed or computed as one; MoneyOutOfRange beyond
/// the money range.
double keptLineQuantity(double value);

} // namespace rova::model
