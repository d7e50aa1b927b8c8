/*
 * Helpers shared by the row-field mappers: resolving field names to positions, reading numbers
 * with null as 0, and assigning a value in either write mode. In Write::Changed each assignment
 * compares the value with the field's current value and skips the store when they are equal.
 */
#include "model/engine/rowfields.h"

#include "model/currency.h"
#include "model/engine/decimaltext.h"
#include "model/moneyoutofrange.h"
#include "platform/db/databaseerror.h"

namespace rova::model::rowfields {

int fieldPosition(const db::TableDef& def, const char* name)
{
    const int position = def.fieldIndex(QString::fromLatin1(name));
    if (position < 0)
        throw db::DatabaseError(
            QStringLiteral("%1 has no field %2").arg(def.fileName, QString::fromLatin1(name)));
    return position;
}

double floatOf(const db::Field& field)
{
    return field.isNull() ? 0.0 : field.asFloat();
}

int intOf(const db::Field& field)
{
    return field.isNull() ? 0 : field.asInteger();
}

void assignText(db::Field& field, const QString& value, Write mode)
{
    if (mode == Write::All || field.asString() != value)
        field.setAsString(value);
}

void assignInt(db::Field& field, int value, Write mode)
{
    // A null field counts as 0, so writing 0 to a null field in Changed mode leaves it null.
    if (mode == Write::All || (field.isNull() ? value != 0 : field.asInteger() != value))
        field.setAsInteger(value);
}

void assignFloat(db::Field& field, double value, Write mode)
{
    // The comparison is an exact double equality, with null read as 0.
    if (mode == Write::All || floatOf(field) != value)
        field.setAsFloat(value);
}

void assignCurrency(db::Field& field, double value, Write mode)
{
    // The value is checked before the mode, so an out-of-range value throws MoneyOutOfRange even
    // when nothing would be written.
    const qint64 scaled = checkedCurrency(value).scaled();
    if (mode == Write::All || (field.isNull() ? scaled != 0 : field.asCurrency() != scaled))
        field.setAsCurrency(scaled);
}

void assignAmountText(db::Field& field, double value, Write mode)
{
    const QString current = field.asString();
    if (mode == Write::All || decimalTextValue(current) != value
        || (!hasDecimalValue(current) && value != 0))
        field.setAsString(decimalTextWithin(value, field.size()));
}

} // namespace rova::model::rowfields
