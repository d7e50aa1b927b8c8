#pragma once

#include "model/currency.h"

#include <QString>
#include <QVariantMap>

namespace rova::model {

/// Reading a row given as field name -> value (the report sources, the workbook export).
QString textOf(const QVariantMap& row, const char* field);
/// A money field; a value outside the currency's range reads as 0.
Currency moneyOf(const QVariantMap& row, const char* field);
Currency moneyOf(double value);
Currency plus(Currency a, Currency b);
Currency minus(Currency a, Currency b);
/// A decimal field such as the tax mode; empty or not a number reads as 0.
int codeOf(const QVariantMap& row, const char* field);

} // namespace rova::model
