/*
 * Builds a report's date formats from a page set-up, starting from the current formats and
 * replacing them only for a recognised date style.
 */
#include "formats/layoutdateformats.h"

namespace rova::formats {

LayoutDateFormats LayoutDateFormats::after(const LayoutPageSetup& page) const
{
    static const char* const kYearParts[] = {"yyyy", "yy", "ee"};
    LayoutDateFormats result = *this;
    if (!page.dateStyle)
        return result;
    const int style = *page.dateStyle;
    const QString monthDay = QStringLiteral("mm") + page.dateSeparator + QStringLiteral("dd");
    // Style 1 with separator "-" gives the year format "yy" and the full format "yy-mm-dd".
    if (style >= 0 && style <= 2) {
        result.year = QString::fromLatin1(kYearParts[style]);
        result.full = result.year + page.dateSeparator + monthDay;
    } else if (style == 3) {
        result.full = monthDay;
    }
    return result;
}

} // namespace rova::formats
