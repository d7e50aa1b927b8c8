#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace rova::db {
class Field;
class Table;
} // namespace rova::db

namespace rova::model {

/// Stores a value given as data (QString for text, int for integers, double for
/// floating values, bool for logical fields; an invalid variant for null) in a field.
void assignVariant(db::Field& field, const QVariant& value);

/// A field's value as data, the way `assignVariant` takes it back: int for integers, double
/// for floating and date-time values, bool for logical fields, QString otherwise (a currency
/// value as its exact decimal text, model::moneyOf reads it).
QVariant variantOf(const db::Field& field);

/// Appends one row (field name -> value) to an open table and posts it.
void appendRow(db::Table& table, const QVariantMap& row);

/// Appends rows (field name -> value) to the table file `tableName` in `folder`, in one
/// transaction.
void appendRows(const QString& folder, const QString& tableName, const QList<QVariantMap>& rows);

} // namespace rova::model
