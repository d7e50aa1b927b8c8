#include "model/rowvalues.h"

#include "platform/text/numberparse.h"

namespace rova::model {

QString textOf(const QVariantMap& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

Currency moneyOf(const QVariantMap& row, const char* field)
{
    return moneyOf(row.value(QString::fromLatin1(field)).toDouble());
}

Currency moneyOf(double value)
{
    return Currency::fromDouble(value).value_or(Currency());
}

Currency plus(Currency a, Currency b)
{
    return Currency::fromScaled(a.scaled() + b.scaled());
}

Currency minus(Currency a, Currency b)
{
    return Currency::fromScaled(a.scaled() - b.scaled());
}

int codeOf(const QVariantMap& row, const char* field)
{
    return text::TryStrToInt(textOf(row, field).trimmed()).value_or(0);
}

} // namespace rova::model
