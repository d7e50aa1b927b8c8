#pragma once

#include "platform/text/widemoney.h"

#include <QString>

namespace rova::model {

/// `digits` (a whole number's decimal digits, no sign) with a comma before every group of three
/// from the right: "12,345,678".
QString groupedDigits(QString digits);

/// `scaled` / 10^`decimals` as a message names an exact figure: the whole part grouped by
/// thousands, the decimals it holds without trailing zeros ("-999,999,999,980,000,000,000.1").
QString groupedDecimalText(text::WideScaledMoney scaled, int decimals);

/// `value` as a message names it: the whole part grouped by thousands, at most `decimals`
/// decimals (rounded), without trailing zeros ("12,345,554.543", "-1,000").
QString figureText(double value, int decimals);

} // namespace rova::model
