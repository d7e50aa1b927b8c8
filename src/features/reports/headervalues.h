#pragma once

#include "model/currency.h"

#include <QString>
#include <QVariantMap>

namespace rova::reports {

/// Reading a row given as field name -> value (CoverItemSources).
QString textOf(const QVariantMap& row, const char* field);
/// A money field; a value outside the currency's range reads as 0.
model::Currency moneyOf(const QVariantMap& row, const char* field);
model::Currency moneyOf(double value);
model::Currency plus(model::Currency a, model::Currency b);
model::Currency minus(model::Currency a, model::Currency b);
/// A decimal field such as the tax mode; empty or not a number reads as 0.
int codeOf(const QVariantMap& row, const char* field);

} // namespace rova::reports
