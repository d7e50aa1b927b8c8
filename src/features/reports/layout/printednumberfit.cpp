#include "features/reports/layout/printednumberfit.h"

#include "platform/print/canvas.h"
#include "platform/print/drawingtools.h"

#include <algorithm>

namespace rova::reports {

namespace {

bool isNumberCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u',' || c == u'.' || c == u'-' || c == QChar(0x00A5)
        || c == QChar(0xFFE5);
}

bool fits(const print::Canvas& canvas, const QString& text, int width)
{
    return canvas.textExtent(text).width() <= width;
}

/// As many "#" as the box holds (one at least).
QString hashesWithin(const print::Canvas& canvas, int width)
{
    const int hash = std::max(1, canvas.textExtent(QStringLiteral("#")).width());
    return QString(std::max(1, width / hash), u'#');
}

} // namespace

bool isPrintedNumber(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); })
        && std::all_of(text.cbegin(), text.cend(), isNumberCharacter);
}

QString fitNumberToWidth(print::Canvas& canvas, print::Font font, const QString& text, int width)
{
    canvas.setFont(font);
    while (!fits(canvas, text, width) && font.points > kLegibleNumberPoints) {
        --font.points;
        canvas.setFont(font);
    }
    return fits(canvas, text, width) ? text : hashesWithin(canvas, width);
}

} // namespace rova::reports
