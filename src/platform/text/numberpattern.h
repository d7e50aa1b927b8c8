#pragma once

#include "platform/text/decimaldigits.h"

#include <QList>
#include <QString>

namespace rova::text {

/// One section of a number format pattern: "0" a required digit, "#" an optional digit, "."
/// the decimal point, "," anywhere asks for thousands separators, texts in quotes and every
/// other character are copied as they stand.
class NumberPattern {
public:
    explicit NumberPattern(const QString& section);

    /// Digits after the decimal point the pattern can show; values are rounded to them.
    int decimals() const { return m_decimalPlaces; }
    /// Formats a magnitude already rounded to decimals(); the sign is the caller's.
    QString format(const DecimalDigits& value) const;

private:
    struct Token {
        enum Kind { Literal, IntegerDigit, DecimalPoint, DecimalDigit } kind;
        QString text; ///< Literal: the characters
        int place = 0; ///< IntegerDigit: 0 units, 1 tens; DecimalDigit: 1 tenths, 2 hundredths
    };

    void parse(const QString& section);
    void addDigit(QChar placeholder, bool afterPoint);
    void appendLiteral(const QString& text);
    void numberIntegerPlaces();
    void appendIntegerDigits(QString& out, const DecimalDigits& value, int from, int to) const;
    int shownDecimals(const DecimalDigits& value) const;

    QList<Token> m_tokens;
    int m_integerPlaces = 0;
    int m_requiredIntegers = 0;
    int m_decimalPlaces = 0;
    int m_requiredDecimals = 0;
    int m_firstRequiredInteger = -1; ///< index among the integer placeholders, -1 when none
    bool m_grouping = false;
};

} // namespace rova::text
