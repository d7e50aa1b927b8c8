/*
 * Builds the exception for a figure beyond the money range or its field, and two checks that throw
 * it. nameOf gives each Figure its name and the decimals a double is shown with. One messageFor
 * shows a double to those decimals, the other shows an exact scaled value with every digit, and
 * each constructor hands its message to std::range_error.
 */
#include "model/moneyoutofrange.h"

#include "model/figuretext.h"

#include <cmath>

namespace rova::model {

namespace {

struct FigureName {
    const char16_t* name;
    int decimals;
};

FigureName nameOf(Figure figure)
{
    switch (figure) {
    case Figure::EstimateQuantity:
        return {u"見積数", 3};
    case Figure::CostQuantity:
        return {u"原価数", 3};
    case Figure::UnitPrice:
        return {u"単価", 4};
    case Figure::UnitCost:
        return {u"原価", 4};
    case Figure::TaxIncludedAmount:
        return {u"税込金額", 0};
    case Figure::Amount:
        // Amount, like any value not listed, falls through to 金額 shown whole.
        break;
    }
    return {u"金額", 0};
}

} // namespace

MoneyOutOfRange::MoneyOutOfRange(double value, Figure figure)
    : std::range_error(messageFor(value, figure).toStdString())
    , value_(value)
    , figure_(figure)
{
}

MoneyOutOfRange::MoneyOutOfRange(const ExactFigure& exact, Figure figure)
    : std::range_error(messageFor(exact, figure).toStdString())
    , value_(static_cast<double>(static_cast<long double>(exact.scaled)
          / std::pow(10.0L, static_cast<long double>(exact.decimals))))
    , figure_(figure)
{
}

QString MoneyOutOfRange::messageFor(const ExactFigure& exact, Figure figure)
{
    return QString::fromUtf16(nameOf(figure).name) + u' '
        + groupedDecimalText(exact.scaled, exact.decimals) + QStringLiteral(" は大きすぎます");
}

QString MoneyOutOfRange::messageFor(double value, Figure figure)
{
    const FigureName named = nameOf(figure);
    const QString name = QString::fromUtf16(named.name);
    // An infinity or NaN has no digits to show, so the message names the figure alone.
    if (!std::isfinite(value))
        return name + QStringLiteral("が大きすぎます");
    return name + u' ' + figureText(value, named.decimals) + QStringLiteral(" は大きすぎます");
}

Currency checkedCurrency(double value, Figure figure)
{
    const auto amount = Currency::fromDouble(value);
    if (!amount)
        throw MoneyOutOfRange(value, figure);
    return *amount;
}

Currency checkedMoney(const MoneySum& sum, Figure figure)
{
    const std::optional<Currency> amount = sum.money();
    if (!amount)
        throw MoneyOutOfRange(ExactFigure{sum.scaled(), text::kMoneyDecimals}, figure);
    return *amount;
}

} // namespace rova::model
