#include "model/figuretext.h"

#include <cmath>

namespace rova::model {

QString groupedDigits(QString digits)
{
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return digits;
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
    return value < 0 && text != u"0" ? u'-' + text : text;
}

} // namespace rova::model
