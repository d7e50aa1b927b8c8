/*
 * Turns numbers into the text that messages show, with the whole part grouped by thousands and
 * decimals without trailing zeros. groupedDecimalText works from an exact 128-bit scaled figure,
 * and figureText works from a double; both group through groupedDigits.
 */
#include "model/figuretext.h"

#include <cmath>

namespace rova::model {

QString groupedDigits(QString digits)
{
    // Commas are inserted from the right, stopping before position 0 so none leads: "1234567" gets
    // one at 4, then at 1.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
}

QString groupedDecimalText(text::WideScaledMoney scaled, int decimals)
{
    const bool negative = scaled < 0;
    QString digits = text::wideDigits(static_cast<unsigned __int128>(negative ? -scaled : scaled));
    // Zero padding keeps at least one whole digit: 5 at 3 decimals becomes "0005", so "0.005".
    if (digits.size() <= decimals)
        digits = QString(decimals - digits.size() + 1, u'0') + digits;
    const QString whole = groupedDigits(digits.left(digits.size() - decimals));
    QString fraction = digits.right(decimals);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + whole
        + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

QString figureText(double value, int decimals)
{
    QString digits = QString::number(std::abs(value), 'f', decimals);
    if (decimals > 0) {
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
    }
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = groupedDigits(point < 0 ? digits : digits.left(point));
    const QString text = point < 0 ? whole : whole + digits.mid(point);
    // A negative value that rounds to "0" loses its minus: -0.0001 at 2 decimals shows "0".
    return value < 0 && text != u"0" ? u'-' + text : text;
}

} // namespace rova::model
