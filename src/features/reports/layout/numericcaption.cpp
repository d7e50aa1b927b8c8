#include "features/reports/layout/numericcaption.h"

#include <algorithm>

namespace rova::reports {

namespace {

bool isNumericCharacter(QChar c)
{
    return c == u'-' || c == u'.' || (c >= u'0' && c <= u'9');
}

/// Commas every three digits left of the decimal point, never right after a leading minus.
QString grouped(QString text)
{
    if (text.size() < 4)
        return text;
    const qsizetype point = text.indexOf(u'.');
    // Positions count from 1, as the rule is stated: a comma goes before position `at`.
    qsizetype at = point >= 0 ? point + 1 - 3 : text.size() - 2;
    while (at > 1 && text.at(at - 2) != u'-') {
        text.insert(at - 1, u',');
        at -= 3;
    }
    return text;
}

} // namespace

QString FormatNumericCaption(const QString& caption, bool comma, bool yen)
{
    if (!comma && !yen)
        return caption;
    if (!std::all_of(caption.cbegin(), caption.cend(), isNumericCharacter))
        return caption;
    QString text = comma ? grouped(caption) : caption;
    if (yen && !text.isEmpty())
        text.prepend(QChar(0x00A5));
    return text;
}

} // namespace rova::reports
