/*
 * Compiles one pattern section into a token list, then renders rounded magnitudes from it. parse
 * walks the section left to right, turning quoted texts and other characters into merged Literal
 * tokens, placeholders into digit tokens and the first "." into a DecimalPoint.
 * numberIntegerPlaces must run afterwards, numbering integer placeholders from the right. format
 * walks the tokens and reads each digit through digitAt by place, with decimals at negative
 * places.
 */
#include "platform/text/numberpattern.h"

#include <algorithm>

namespace rova::text {

namespace {
bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}
QChar digitChar(int digit)
{
    return QChar(u'0' + digit);
}
} // namespace

NumberPattern::NumberPattern(const QString& section)
{
    parse(section);
    numberIntegerPlaces();
}

void NumberPattern::parse(const QString& section)
{
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (isQuote(c)) {
            const qsizetype close = section.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const qsizetype end = close < 0 ? section.size() : close;
            appendLiteral(section.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'0' || c == u'#') {
            addDigit(c, afterPoint);
        } else if (c == u'.') {
            // A second "." adds no token; placeholders after it still count as decimals.
            if (!afterPoint)
                m_tokens.append({Token::DecimalPoint, {}, 0});
            afterPoint = true;
        } else if (c == u',') {
            m_grouping = true;
        } else {
            appendLiteral(QString(c));
        }
    }
}

void NumberPattern::addDigit(QChar placeholder, bool afterPoint)
{
    const bool required = placeholder == u'0';
    if (afterPoint) {
        ++m_decimalPlaces;
        // Required decimals reach the rightmost "0", so "0.#0" shows at least two decimals.
        if (required)
            m_requiredDecimals = m_decimalPlaces;
        m_tokens.append({Token::DecimalDigit, {}, m_decimalPlaces});
        return;
    }
    if (required && m_firstRequiredInteger < 0)
        m_firstRequiredInteger = m_integerPlaces;
    ++m_integerPlaces;
    m_tokens.append({Token::IntegerDigit, {}, 0});
}

void NumberPattern::appendLiteral(const QString& text)
{
    if (!m_tokens.isEmpty() && m_tokens.last().kind == Token::Literal)
        m_tokens.last().text += text;
    else
        m_tokens.append({Token::Literal, text, 0});
}

void NumberPattern::numberIntegerPlaces()
{
    int place = m_integerPlaces;
    for (Token& token : m_tokens)
        if (token.kind == Token::IntegerDigit)
            token.place = --place;
    // Every integer place from the first "0" rightward is required: "#,#00" has four places, the
    // first "0" at index 2, so two integers are required.
    m_requiredIntegers = m_firstRequiredInteger < 0 ? 0 : m_integerPlaces - m_firstRequiredInteger;
}

QString NumberPattern::format(const DecimalDigits& value) const
{
    // Shows the value's integer digits or the required count, whichever is larger: 5 under "000"
    // gives "005".
    const int shownIntegers = std::max({value.exponent(), m_requiredIntegers, 0});
    const int decimalsShown = shownDecimals(value);
    QString out;
    for (const Token& token : m_tokens) {
        switch (token.kind) {
        case Token::Literal:
            out += token.text;
            break;
        case Token::IntegerDigit: {
            // The leftmost placeholder also takes every digit the pattern has no place for.
            const bool leftmost = token.place == m_integerPlaces - 1;
            // A non-leftmost placeholder beyond the shown digits emits nothing, since from is
            // below its place. Under "##", 12345 gets "1234" from the leftmost placeholder and "5"
            // from the last.
            const int from
                = leftmost ? shownIntegers - 1 : std::min(token.place, shownIntegers - 1);
            appendIntegerDigits(out, value, from, token.place);
            break;
        }
        case Token::DecimalPoint:
            // With no integer placeholders, the integer digits are written at the point, so ".00"
            // shows 12.5 as "12.50".
            if (m_integerPlaces == 0)
                appendIntegerDigits(out, value, shownIntegers - 1, 0);
            if (decimalsShown > 0)
                out += u'.';
            break;
        case Token::DecimalDigit:
            if (token.place <= decimalsShown)
                out += digitChar(value.digitAt(-token.place));
            break;
        }
    }
    return out;
}

void NumberPattern::appendIntegerDigits(
    QString& out, const DecimalDigits& value, int from, int to) const
{
    for (int place = from; place >= to; --place) {
        out += digitChar(value.digitAt(place));
        // A separator follows places 3, 6 and so on, so 1234567 becomes "1,234,567".
        if (m_grouping && place > 0 && place % 3 == 0)
            out += u',';
    }
}

int NumberPattern::shownDecimals(const DecimalDigits& value) const
{
    // The rightmost nonzero optional decimal sets the count, so "0.##" shows 1.50 as "1.5".
    for (int place = m_decimalPlaces; place > m_requiredDecimals; --place)
        if (value.digitAt(-place) != 0)
            return place;
    return m_requiredDecimals;
}

} // namespace rova::text
