/*
 * Turns typed, pasted or set text into the number text the entry control keeps. FilterNumericInput
 * runs three steps in order: toHalfWidth maps full-width number characters to single-byte ones,
 * numberCharacters keeps the leading run that can form a number, and SplitNumber cuts that run
 * into sign, integer, point and decimals. Each part is then trimmed to the rules before JoinNumber
 * puts the parts back together. StripLeadingZeros uses the same split and join.
 */
#include "controls/numerictext.h"

namespace rova::controls {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Step 1 of the input filter: full-width digits, minus and point become
// single-byte, a full-width comma goes, any other double-byte character ends
// the text.
QString toHalfWidth(const QString& text)
{
    QString result;
    for (QChar c : text) {
        if (c == u'，')
            continue;
        const QChar half = HalfWidthNumberCharacter(c);
        // Any character still above 0x7F after the mapping has no half-width number form, so the
        // text ends there: "１２あ3" gives "12".
        if (half.unicode() >= 0x80)
            break;
        result += half;
    }
    return result;
}

// Step 2: the leading run of number characters.
QString numberCharacters(const QString& text, bool pointAllowed, bool minusAllowed)
{
    QString result;
    bool pointSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',')
            continue;
        if (c == u'.') {
            // A second point ends the run, so "1.2.3" keeps "1.2".
            if (!pointAllowed || pointSeen)
                break;
            pointSeen = true;
        } else if (c == u'-') {
            if (!minusAllowed || i != 0)
                break;
        } else if (!isAsciiDigit(c)) {
            break;
        }
        result += c;
    }
    return result;
}

} // namespace

QChar HalfWidthNumberCharacter(QChar c)
{
    // Full-width digits map by their offset from '０'; for example '３' lies 3 past '０' and becomes
    // '3'.
    if (c >= u'０' && c <= u'９')
        return QChar(u'0' + (c.unicode() - u'０'));
    if (c == u'－')
        return u'-';
    if (c == u'．')
        return u'.';
    return c;
}

NumberParts SplitNumber(const QString& value)
{
    NumberParts parts;
    QString rest = value;
    if (rest.startsWith(u'-')) {
        parts.sign = QStringLiteral("-");
        rest.remove(0, 1);
    }
    const qsizetype point = rest.indexOf(u'.');
    parts.integer = point < 0 ? rest : rest.left(point);
    if (point >= 0) {
        parts.point = QStringLiteral(".");
        parts.decimals = rest.mid(point + 1);
    }
    return parts;
}

QString JoinNumber(const NumberParts& parts)
{
    return parts.sign + parts.integer + parts.point + parts.decimals;
}

QString FilterNumericInput(const QString& text, const NumericTextRules& rules)
{
    NumberParts parts = SplitNumber(
        numberCharacters(toHalfWidth(text), rules.decimalLength > 0, rules.minus));
    // truncate leaves shorter decimals alone. With decimalLength 0, no point passes step 2, so the
    // decimals are empty anyway.
    parts.decimals.truncate(rules.decimalLength);
    // With integerLength 9, "1234567890" becomes "123456789", but "1234567890.5" becomes empty.
    if (parts.integer.size() > rules.integerLength) {
        if (!parts.point.isEmpty())
            return {};
        parts.integer.truncate(rules.integerLength);
    }
    return JoinNumber(parts);
}

QString StripLeadingZeros(const QString& text)
{
    NumberParts parts = SplitNumber(text);
    qsizetype zeros = 0;
    while (zeros < parts.integer.size() && parts.integer[zeros] == u'0')
        ++zeros;
    parts.integer.remove(0, zeros);
    // Only an all-zero integer part collapses to "0": "000.5" gives "0.5" and "-00" gives "-0". An
    // empty integer part such as ".5" is left alone here and gets its "0" below.
    if (zeros > 0 && parts.integer.isEmpty())
        parts.integer = QStringLiteral("0");
    QString result = JoinNumber(parts);
    if (result.startsWith(u'.'))
        result.prepend(u'0');
    return result;
}

} // namespace rova::controls
