#include "features/reports/layout/layoutlabeldrawing.h"

#include "features/reports/layout/layoutgeometry.h"
#include "features/reports/layout/layoutlabel.h"
#include "features/reports/layout/printednumberfit.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/print/canvas.h"
#include "platform/print/deviceunits.h"

namespace rova::reports {

namespace {

using print::DeviceRect;
using print::TextAlignment;

DeviceRect labelRect(const print::DeviceMetrics& m, const LayoutLabel& label, LabelOffsets mode,
    double dy, double dx)
{
    const TenthMmRect rect = tenthMmRectOf(label.size);
    if (mode != LabelOffsets::DevicePixels)
        return deviceRectOf(m, rect, dy, dx);
    DeviceRect result = deviceRectOf(m, rect, 0, 0);
    const int x = print::RoundHalfAway(dx);
    const int y = print::RoundHalfAway(dy);
    return DeviceRect{result.left + x, result.top + y, result.right + x, result.bottom + y};
}

/// The text as it prints: numeric captions formatted, the CP932 yen byte shown as the yen sign.
QString printedText(const LayoutLabel& label)
{
    QString text = label.formattedCaption();
    text.replace(u'\\', QChar(0x00A5));
    return text;
}

/// `RVAuto`: the rectangle takes the text's size, keeping the right edge of a right-aligned
/// label and moving a centred one left by half its growth.
DeviceRect fitted(DeviceRect rect, const QSize& text, TextAlignment alignment)
{
    const int oldRight = rect.right;
    rect.right = rect.left + text.width();
    rect.bottom = rect.top + text.height();
    if (alignment == TextAlignment::Right) {
        rect.left += oldRight - rect.right;
        rect.right = oldRight;
    } else if (alignment == TextAlignment::Centre) {
        const int growth = rect.right - oldRight;
        rect.left -= growth / 2;
        rect.right -= growth / 2;
    }
    return rect;
}

/// `text` within `width` on the canvas: whole as long as it fits, else its start and its end
/// (the end the longer) around "…", as many whole characters as fit.
QString middleElided(const print::Canvas& canvas, const QString& text, int width)
{
    const auto fits
        = [&](const QString& shown) { return canvas.textExtent(shown).width() <= width; };
    if (fits(text))
        return text;
    for (qsizetype kept = text.size() - 1; kept > 0; --kept) {
        const QString shown = text.left(kept / 2) + QChar(0x2026) + text.right(kept - kept / 2);
        if (fits(shown))
            return shown;
    }
    return QString(QChar(0x2026));
}

int lineX(const DeviceRect& rect, int textWidth, TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return rect.right - textWidth;
    case TextAlignment::Centre:
        return (rect.left + rect.right - textWidth) / 2;
    case TextAlignment::Left:
        break;
    }
    return rect.left;
}

/// Draws the number `text` on one line from the top of `rect`, in the canvas's font or smaller
/// (fitNumberToWidth): a shrunk number keeps the baseline it has at the label's own size.
void drawNumber(print::Canvas& canvas, const print::Font& font, const QString& text,
    const DeviceRect& rect, TextAlignment alignment)
{
    const int baseline = rect.top + canvas.ascent();
    const QString shown = fitNumberToWidth(canvas, font, text, rect.width());
    const int x = lineX(rect, canvas.textExtent(shown).width(), alignment);
    canvas.textOut(x, baseline - canvas.ascent(), shown, rect);
}

} // namespace

void DrawLayoutLabelInColour(const ReportControls& form, print::Canvas& canvas,
    const LayoutLabel& label, LabelOffsets mode, double dy, double dx, const QColor& colour,
    bool useColour)
{
    if (form.cancelled())
        return;
    print::Font font = label.font;
    if (useColour)
        font.colour = colour;
    canvas.setFont(font);
    const print::DeviceMetrics& m = canvas.metrics();
    DeviceRect rect = labelRect(m, label, mode, dy, dx);
    canvas.setCharacterSpacing(
        print::RoundHalfAway(double(m.dpiX) * label.characterSpacing / print::kScreenDpi));
    print::Brush brush = canvas.brush();
    brush.style = label.transparent ? print::BrushStyle::Clear : print::BrushStyle::Solid;
    canvas.setBrush(brush);
    QString text = printedText(label);
    if (label.autoSize)
        rect = fitted(rect, canvas.textExtent(text), label.alignment);
    if (font.underline)
        rect.bottom += 4;
    const bool laidOut = text.contains(QLatin1String("\r\n")) || label.wordWrap;
    if (laidOut)
        canvas.setCharacterSpacing(0);
    // A number holds no place to break a line: wrapped or not, it shrinks to its width.
    if (isPrintedNumber(text))
        return drawNumber(canvas, font, text, rect, label.alignment);
    if (laidOut) {
        // A label sized to its text holds it: breaking it again could only lose its end to a
        // rounding of the measured width.
        canvas.drawTextInRect(rect, label.alignment, label.wordWrap && !label.autoSize, text);
        return;
    }
    if (label.elideMiddle)
        text = middleElided(canvas, text, rect.width());
    const int x = lineX(rect, canvas.textExtent(text).width(), label.alignment);
    canvas.textOut(x, rect.top, text, rect);
}

void DrawLayoutLabel(const ReportControls& form, print::Canvas& canvas, const LayoutLabel& label,
    LabelOffsets mode, double dy, double dx)
{
    DrawLayoutLabelInColour(form, canvas, label, mode, dy, dx, QColor(), false);
}

} // namespace rova::reports
