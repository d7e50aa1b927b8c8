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

/// The largest size from kLegibleNumberPoints below `font`'s own at which `text` fits in
/// `width` (kLegibleNumberPoints when none does), found by halving the sizes left: a text
/// grows with its font.
int largestFittingSize(print::Canvas& canvas, print::Font font, const QString& text, int width)
{
    int low = kLegibleNumberPoints; // fits, or nothing larger does
    int high = font.points - 1;
    while (low < high) {
        font.points = low + (high - low + 1) / 2;
        canvas.setFont(font);
        if (fits(canvas, text, width))
            low = font.points;
        else
            high = font.points - 1;
    }
    return low;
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
    if (fits(canvas, text, width))
        return text;
    if (font.points > kLegibleNumberPoints) {
        font.points = largestFittingSize(canvas, font, text, width);
        canvas.setFont(font);
        if (fits(canvas, text, width))
            return text;
    }
    return hashesWithin(canvas, width);
}

} // namespace rova::reports
