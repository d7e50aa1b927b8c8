/*
 * Reads single values from a row map or a table field, turning an unparsable or out-of-range value
 * into 0.
 */
#include "model/rowvalues.h"

#include "platform/db/field.h"
#include "platform/text/numberparse.h"

namespace rova::model {

QString textOf(const QVariantMap& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toString();
}

Currency moneyOf(const QVariantMap& row, const char* field)
{
    const QVariant value = row.value(QString::fromLatin1(field));
    if (value.typeId() == QMetaType::QString)
        return Currency::fromText(value.toString().trimmed()).value_or(Currency());
    return moneyOf(value.toDouble());
}

Currency moneyOf(double value)
{
    return Currency::fromDouble(value).value_or(Currency());
}

Currency moneyOf(const db::Field& field)
{
    // A currency field's scaled integer is taken as is, without passing through a double.
    if (field.dataType() == db::FieldType::Currency)
        return Currency::fromScaled(field.asCurrency());
    const std::optional<double> value = field.asOptionalFloat();
    return value ? moneyOf(*value) : Currency();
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
