#pragma once

#include "model/currency.h"
#include "model/moneysum.h"
#include "platform/text/widemoney.h"

#include <QString>

#include <stdexcept>

namespace rova::model {

/// The figure a number beyond its range stands for, named by the message that refuses it.
enum class Figure {
    Amount, ///< 金額, shown whole
    TaxIncludedAmount, ///< 税込金額, shown whole
    EstimateQuantity, ///< 見積数, with the three decimals a quantity keeps
    CostQuantity, ///< 原価数
    UnitPrice, ///< 単価, with the four decimals of money
    UnitCost, ///< 原価
};

/// A figure named exactly, however far beyond the money range: `scaled` / 10^`decimals` (the
/// product of two amounts carries eight decimals).
struct ExactFigure {
    text::WideScaledMoney scaled = 0;
    int decimals = 0;
};

/// A typed or computed figure that does not fit the money range (Currency: ±922,337,203,685,477
/// with four decimals) or the field it is to be kept in. Raised where the value is made, so
/// nothing stores 0 or a cut value in its place: a field's validation refuses the typed value
/// and keeps the old one, an engine operation rolls back. The text names the figure and its
/// value, for the application's error box.
class MoneyOutOfRange : public std::range_error {
public:
    explicit MoneyOutOfRange(double value, Figure figure = Figure::Amount);
    /// Names `exact` with every digit it holds ("金額 999,999,999,989,900,000,000,001
    /// は大きすぎます").
    explicit MoneyOutOfRange(const ExactFigure& exact, Figure figure = Figure::Amount);

    double value() const { return value_; }
    Figure figure() const { return figure_; }

    /// "金額 12,345,678,901,234,567 は大きすぎます", "見積数 12,345,554.543 は大きすぎます"
    /// (a value that is no number: "金額が大きすぎます"). Every message about a figure too
    /// large for its field is made here.
    static QString messageFor(double value, Figure figure = Figure::Amount);
    static QString messageFor(const ExactFigure& exact, Figure figure = Figure::Amount);

private:
    double value_;
    Figure figure_;
};

/// The amount nearest to `value` (Currency::fromDouble); throws MoneyOutOfRange, naming
/// `figure`, when `value` does not fit the money range.
Currency checkedCurrency(double value, Figure figure = Figure::Amount);

/// The amount `sum` comes to; throws MoneyOutOfRange, naming the sum exactly, when it does not
/// fit the money range.
Currency checkedMoney(const MoneySum& sum, Figure figure = Figure::Amount);

} // namespace rova::model
