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
    case Figure::Amount:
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

QString MoneyOutOfRange::messageFor(double value, Figure figure)
{
    const FigureName named = nameOf(figure);
    const QString name = QString::fromUtf16(named.name);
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

} // namespace rova::model
