/*
 * Converts between QVariant values and database fields, and appends rows to a table. assignVariant
 * picks the field setter from the variant's type and variantOf picks the variant type from the
 * field's type. appendRows opens its own session and table and appends all rows inside one
 * transaction.
 */
#include "model/tablerows.h"

#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

namespace rova::model {

void assignVariant(db::Field& field, const QVariant& value)
{
    switch (value.typeId()) {
    // A default-constructed QVariant, such as changesSince reports for an emptied field, clears
    // the field.
    case QMetaType::UnknownType:
        field.clear();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
        field.setAsInteger(value.toLongLong());
        break;
    case QMetaType::Double:
        field.setAsFloat(value.toDouble());
        break;
    case QMetaType::Bool:
        field.setAsBoolean(value.toBool());
        break;
    // Any other type, including QString and currency values read back as text, is written through
    // setAsString.
    default:
        field.setAsString(value.toString());
        break;
    }
}

QVariant variantOf(const db::Field& field)
{
    switch (field.dataType()) {
    case db::FieldType::Int16:
    case db::FieldType::Int32:
        return field.asInteger();
    case db::FieldType::Float:
    // Date-times come back as their floating value, not as a date.
    case db::FieldType::DateTime:
        return field.asFloat();
    case db::FieldType::Currency: // every digit: a double holds no more than 15 or so
        return field.asString();
    case db::FieldType::Logical:
        return field.asBoolean();
    default:
        return field.asString();
    }
}

void appendRow(db::Table& table, const QVariantMap& row)
{
    table.append();
    for (auto it = row.begin(); it != row.end(); ++it)
        assignVariant(table.field(it.key()), it.value());
    table.post();
}

void appendRows(const QString& folder, const QString& tableName, const QList<QVariantMap>& rows)
{
    db::Session session;
    db::Table table(session);
    table.setDatabaseName(folder);
    table.setTableName(tableName);
    table.open();
    // Commit runs only after every row has been appended; if appendRow throws, neither commit nor
    // close is reached.
    db::Transaction transaction;
    for (const QVariantMap& row : rows)
        appendRow(table, row);
    transaction.commit();
    table.close();
}

} // namespace rova::model
