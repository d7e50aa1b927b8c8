/*
 * Turns doubles and plain decimal texts into display strings. FloatToStr first tries a fast path
 * that prints the double's shortest fixed text. Otherwise it rounds the value's DecimalDigits to
 * 15 significant digits and chooses plain or scientific notation by the exponent. Here digits
 * d1d2… with exponent e are read as 0.d1d2… × 10^e. FormatFloat and FormatDecimal both reach
 * formatted, which splits the pattern, picks the positive, negative or zero section, rounds the
 * magnitude to its decimals and formats it.
 */
#include "platform/text/numberformat.h"

#include "platform/text/decimaldigits.h"
#include "platform/text/decimalparts.h"
#include "platform/text/numberpattern.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <optional>

namespace rova::text {

namespace {

constexpr int kGeneralPrecision = 15;

QString nonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString digitsText(const std::string& digits, std::size_t from, std::size_t count)
{
    return QString::fromLatin1(digits.substr(from, count));
}

QString scientificText(const DecimalDigits& value)
{
    const std::string& digits = value.digits();
    QString text = digitsText(digits, 0, 1);
    if (digits.size() > 1)
        text += u'.' + digitsText(digits, 1, std::string::npos);
    // For digits "15" with exponent 21 this gives "1.5E20".
    return text + u'E' + QString::number(value.exponent() - 1);
}

QString plainText(const DecimalDigits& value)
{
    const std::string& digits = value.digits();
    const int exponent = value.exponent();
    // Exponent -2 with digits "5" gives "0.005".
    if (exponent <= 0)
        return QStringLiteral("0.") + QString(-exponent, u'0')
            + digitsText(digits, 0, std::string::npos);
    QString text = digitsText(digits, 0, std::size_t(exponent));
    // Pads whole digits the value lacks: digits "1" with exponent 3 give "100".
    text += QString(std::max(0, exponent - int(digits.size())), u'0');
    if (int(digits.size()) > exponent)
        text += u'.' + digitsText(digits, std::size_t(exponent), std::string::npos);
    return text;
}

/// The general format of the common numbers without building their digits: a nonzero value
/// in the plain range whose shortest text has at most 15 significant digits needs no rounding,
/// so that text is the general format. Nullopt for any other value.
std::optional<QString> shortPlainText(double value)
{
    const double magnitude = std::fabs(value);
    // Zero falls outside this range, so 0 and -0 take the slow path and print as "0".
    if (!(magnitude >= 1e-4 && magnitude < 1e15))
        return std::nullopt;
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    const auto [end, error]
        = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::nullopt;
    int significant = 0;
    bool leading = true;
    for (const char* c = text; c != end; ++c) {
        // Only leading zeros are skipped, so "0.000125" counts 3 and "100" counts 3.
        if (*c == '-' || *c == '.' || (leading && *c == '0'))
            continue;
        leading = false;
        ++significant;
    }
    if (significant > kGeneralPrecision)
        return std::nullopt;
    return QString::fromLatin1(text, end - text);
}

/// Splits a pattern at the semicolons outside quoted texts.
QStringList splitSections(const QString& pattern)
{
    QStringList sections(1);
    QChar quote;
    for (QChar c : pattern) {
        // A semicolon inside quotes stays part of its section.
        if (quote.isNull() && c == u';') {
            sections.append(QString());
            continue;
        }
        if (c == u'"' || c == u'\'')
            quote = quote.isNull() ? c : (quote == c ? QChar() : quote);
        sections.last() += c;
    }
    return sections;
}

/// The section at `index` when present and not empty.
std::optional<NumberPattern> optionalSection(const QStringList& sections, int index)
{
    if (index >= sections.size() || sections[index].isEmpty())
        return std::nullopt;
    return NumberPattern(sections[index]);
}

/// The magnitude `digits` formatted with `pattern`, the sign `negative` given by its sections.
QString formatted(const QString& pattern, bool negative, const DecimalDigits& digits)
{
    const QStringList sections = splitSections(pattern);
    const NumberPattern positive(sections[0]);
    const std::optional<NumberPattern> negativeSection = optionalSection(sections, 1);
    const NumberPattern& chosen = negative && negativeSection ? *negativeSection : positive;
    const DecimalDigits rounded = digits.roundedToDecimals(chosen.decimals());
    // Zero is tested after rounding to the chosen section's decimals, so -0.004 under "0.00" uses
    // the zero section and shows no minus.
    if (rounded.isZero()) {
        const std::optional<NumberPattern> zero = optionalSection(sections, 2);
        // Without a zero section the positive one formats the rounded zero, again unsigned.
        return zero ? zero->format(DecimalDigits::fromDouble(0)) : positive.format(rounded);
    }
    if (negative && !negativeSection)
        return u'-' + positive.format(rounded);
    return chosen.format(rounded);
}

} // namespace

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (std::optional<QString> text = shortPlainText(value))
        return *std::move(text);
    const DecimalDigits digits
        = DecimalDigits::fromDouble(value).roundedToSignificant(kGeneralPrecision);
    if (digits.isZero())
        return QStringLiteral("0");
    // Exponent 16 means 16 integer digits; exponent -4 means below 0.0001, so 0.00001 prints as
    // "1E-5".
    const bool scientific = digits.exponent() > kGeneralPrecision || digits.exponent() < -3;
    const QString text = scientific ? scientificText(digits) : plainText(digits);
    // The digits hold only the magnitude, so the sign is added here.
    return value < 0 ? u'-' + text : text;
}

QString FormatFloat(const QString& pattern, double value)
{
    if (pattern.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);
    return formatted(pattern, value < 0, DecimalDigits::fromDouble(value));
}

QString FormatDecimal(const QString& pattern, QStringView number)
{
    const std::optional<DecimalParts> parts = splitDecimal(number);
    // Text that is not a plain decimal is returned as written.
    if (pattern.isEmpty() || !parts)
        return number.toString();
    return formatted(pattern, parts->negative, DecimalDigits::fromDecimal(*parts));
}

} // namespace rova::text
