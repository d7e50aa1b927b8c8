#pragma once

#include "model/currency.h"

#include <QString>

namespace rova::model {

/// A number text as reports and exports print it ("1,234.5", "-12") as a scaled number: an empty
/// text is 0; grouping commas are dropped; a text with any character other than "-", "." and
/// the digits (a unit, a yen sign, a blank) is 0; otherwise the decimal value to four decimals,
/// nearest with ties to even (-0.00005 is 0, 0.00015 is 0.0002). A text of those characters that is
/// still no number ("1-2",
/// "-") or does not fit a Currency raises text::ConvertError.
Currency ParseScaledNumber(const QString& text);

} // namespace rova::model
