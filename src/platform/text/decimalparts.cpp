/*
 * Checks a plain decimal text and splits it into sign, whole and fraction views, without copying
 * or converting; the views point into the caller's text, which must outlive them.
 */
#include "platform/text/decimalparts.h"

#include <algorithm>

namespace rova::text {

namespace {

bool allDigits(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<DecimalParts> splitDecimal(QStringView text)
{
    DecimalParts parts;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        parts.negative = text.front() == u'-';
        text = text.mid(1);
    }
    const qsizetype point = text.indexOf(u'.');
    parts.whole = point < 0 ? text : text.left(point);
    parts.fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // An empty text, a lone sign or a lone point has no digit and ends here.
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        return std::nullopt;
    // A second point stays inside the fraction and fails the digit test.
    if (!allDigits(parts.whole) || !allDigits(parts.fraction))
        return std::nullopt;
    return parts;
}

} // namespace rova::text
