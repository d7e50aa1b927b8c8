#include "model/moneyoutofrange.h"

#include <cmath>

namespace rova::model {

namespace {

/// The whole part of `value` with a comma every three digits.
QString groupedWhole(double value)
{
    QString digits = QString::number(std::abs(value), 'f', 0);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace

MoneyOutOfRange::MoneyOutOfRange(double value)
    : std::range_error(messageFor(value).toStdString())
    , value_(value)
{
}

QString MoneyOutOfRange::messageFor(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("金額が大きすぎます");
    return QStringLiteral("金額 ") + groupedWhole(value) + QStringLiteral(" は大きすぎます");
}

Currency checkedCurrency(double value)
{
    const auto amount = Currency::fromDouble(value);
    if (!amount)
        throw MoneyOutOfRange(value);
    return *amount;
}

} // namespace rova::model
