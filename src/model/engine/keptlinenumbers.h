#pragma once

#include "model/currency.h"
#include "model/moneyoutofrange.h"

#include <QStringView>

#include <optional>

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
/// What a line keeps of the plain decimal text `number` (as a file or a typed cell writes it)
/// given to a field that keeps `decimals`: fewer than money's four rounded once from its
/// digits ("0.00049" keeps 0 at three), the four of money as an amount reads them; nothing
/// when it is no such number or beyond the money range.
std::optional<double> keptLineNumber(int decimals, QStringView number);
/// What a line keeps of a quantity `value`, typed or computed as one, rounded once from the
/// decimal it is written as (a typed 0.00049 is 0, a typed 1.0005 is 1.001); MoneyOutOfRange
/// beyond the money range.
double keptLineQuantity(double value);
/// What a line keeps of a unit price, cost or tax-included price `value` typed into its cell,
/// rounded once from the decimal it is written as (a typed 1.04999 is 1, never 1.05 and then
/// 1.1); MoneyOutOfRange naming the unit price beyond the money range.
double keptTypedPrice(double value);
/// What a line keeps of the result of arithmetic typed into a cell (an expression, or a
/// continuation of the cell's value) given to a field that keeps `decimals`: the binary result
/// taken to the four decimals of money first, as every computed figure is, then rounded half
/// away from zero ("10.0025-10" keeps 0.003 as a quantity as "0.0025" does; "-1000.05" typed on
/// a price of 1000 keeps -0.1); MoneyOutOfRange naming `figure` beyond the money range.
double keptComputedNumber(int decimals, double value, Figure figure);

} // namespace rova::model
