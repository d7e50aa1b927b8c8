/*
 * Converts between decimal text fields, doubles and the four-decimal Currency type. Text is parsed
 * after trimming, and anything that fails to parse counts as 0. Doubles pass through
 * checkedCurrency, which throws MoneyOutOfRange beyond the money range, before they are rounded or
 * formatted.
 */
#include "model/engine/decimaltext.h"

#include "model/currency.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"

#include <cmath>

namespace rova::model {

namespace {

std::optional<Currency> parsed(const QString& text)
{
    return Currency::fromText(QStringView(text).trimmed());
}

} // namespace

double decimalTextValue(const QString& text)
{
    const auto value = parsed(text);
    return value ? value->toDouble() : 0.0;
}

bool hasDecimalValue(const QString& text)
{
    return parsed(text).has_value();
}

int decimalTextInt(const QString& text)
{
    const auto value = parsed(text);
    // A value with a fraction gives 0: 2.5 leaves a nonzero remainder of the scaled value and
    // returns 0, not 2. A whole number outside the int range also gives 0.
    if (!value || value->scaled() % Currency::Scale != 0)
        return 0;
    const auto whole = value->scaled() / Currency::Scale;
    return whole > INT32_MAX || whole < INT32_MIN ? 0 : static_cast<int>(whole);
}

QString decimalText(double value)
{
    return checkedCurrency(value).toText();
}

QString decimalTextWithin(double value, int width, Figure figure)
{
    // The width is checked on the formatted text: with width 4, a value of 12345 throws and 1234
    // passes.
    QString text = checkedCurrency(value, figure).toText();
    if (width > 0 && text.size() > width)
        throw MoneyOutOfRange(value, figure);
    return text;
}

double toCurrencyValue(double value)
{
    return checkedCurrency(value).toDouble();
}

double roundWhole(RoundingMode mode, double value)
{
    return roundDigits(mode, 0, value);
}

double roundDigits(RoundingMode mode, int digits, double value)
{
    return RoundCurrency(mode, digits, checkedCurrency(value));
}

double wholeProduct(RoundingMode mode, double quantity, double value, Figure figure)
{
    return roundedProduct(mode, 0, checkedCurrency(quantity), checkedCurrency(value), figure)
        .toDouble();
}

double currencyProduct(double quantity, double value)
{
    // Rounding to the four decimals an amount keeps changes nothing, whatever the mode.
    return roundedProduct(
        RoundingMode::HalfAwayFromZero, 4, checkedCurrency(quantity), checkedCurrency(value))
        .toDouble();
}

} // namespace rova::model
