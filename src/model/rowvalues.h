#pragma once

#include "model/currency.h"

#include <QString>
#include <QVariantMap>

namespace rova::db {
class Field;
}

namespace rova::model {

/// Reading a row given as field name -> value (the report sources, the workbook export).
QString textOf(const QVariantMap& row, const char* field);
/// A money field; a value outside the currency's range reads as 0. A currency field comes as
/// its exact decimal text (variantOf), a floating one as a number.
Currency moneyOf(const QVariantMap& row, const char* field);
Currency moneyOf(double value);
/// A money field of a table's row: a currency field's scaled value as it is, a floating one's
/// nearest amount; outside the range, or no number, reads as 0.
Currency moneyOf(const db::Field& field);
Currency plus(Currency a, Currency b);
Currency minus(Currency a, Currency b);
/// A decimal field such as the tax mode; empty or not a number reads as 0.
int codeOf(const QVariantMap& row, const char* field);

} // namespace rova::model
