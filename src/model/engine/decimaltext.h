#pragma once

#include "model/moneyoutofrange.h"
#include "model/rounding.h"

#include <QString>

namespace rova::model {

/// The value of a decimal text field (quantities, prices, amounts, codes); 0 when the text is
/// empty or not a number. Blanks around the number are ignored.
double decimalTextValue(const QString& text);

/// True when the text holds a number (an empty text does not).
bool hasDecimalValue(const QString& text);

/// The integer value of a decimal text field such as a line code or a range bound; 0 when the
/// text is empty or not a whole number.
int decimalTextInt(const QString& text);

/// The text a computed amount or unit price is stored as: at most four decimals, the shortest
/// form ("1080", "-0.25"). These four conversions throw MoneyOutOfRange for a value outside
/// the money range (never a 0 or an unrounded value in its place).
QString decimalText(double value);

/// decimalText(`value`) for a decimal text field of `width` characters (0: a field of any
/// length); throws MoneyOutOfRange naming `figure` when the text is longer than the field
/// holds, as the field would keep a cut number in its place.
QString decimalTextWithin(double value, int width, Figure figure = Figure::Amount);

/// `value` taken to the nearest four-decimal amount, as the Currency fields keep it.
double toCurrencyValue(double value);

/// `value` rounded to whole units by `mode` after conversion to Currency (the amount
/// rounding of lines and carried totals).
double roundWhole(RoundingMode mode, double value);

/// `value` rounded to `digits` decimals by `mode` after conversion to Currency.
double roundDigits(RoundingMode mode, int digits, double value);

/// `quantity` × `value`, each taken as the amount it stands for, computed exactly, taken to four
/// decimals and rounded to whole units by `mode` (model::roundedProduct): an amount of a line,
/// or one a reference line carries. Throws MoneyOutOfRange naming `figure` and the exact
/// product beyond the money range.
double wholeProduct(
    RoundingMode mode, double quantity, double value, Figure figure = Figure::Amount);

/// `quantity` × `value` computed exactly and taken to four decimals, as the Currency fields keep
/// it (a carried labour-factor total); MoneyOutOfRange beyond the money range.
double currencyProduct(double quantity, double value);

} // namespace rova::model
