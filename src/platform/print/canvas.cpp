/*
 * Records each drawing operation with the font, spacing, pen and brush in force, then draws it
 * through a QPainter when one is attached. For measuring, qtFont() finds or builds a QFont with
 * its metrics for the current font and spacing, keeping at most 32 and erasing the oldest.
 * advance() keeps at most 8192 widths per font. setFont() and setCharacterSpacing() only drop
 * current_, so the lookup waits for the next measurement or text. replay() restores the recorded
 * tools and calls the same public methods, so with a recorder attached the replay is recorded
 * again.
 */
#include "platform/print/canvas.h"

#include "platform/print/canvasrecorder.h"
#include "platform/print/deviceunits.h"
#include "platform/print/fontsubstitutions.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace rova::print {

namespace {

using Kind = CanvasOperation::Kind;

/// Font sizes beyond this many pixels are damaged values, not fonts.
constexpr int kMaxFontPixels = 20000;
/// A canvas keeps this many fonts made for Qt, and this many text widths per font.
constexpr std::size_t kMaxQtFonts = 32;
constexpr qsizetype kMaxKnownAdvances = 8192;

// InsideFrame has no Qt counterpart and draws solid like Solid; so does any value outside the
// enumeration, which falls out of the switch.
Qt::PenStyle qtPenStyle(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    case PenStyle::Solid:
    case PenStyle::InsideFrame:
        break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Clear:
        return Qt::NoBrush;
    case BrushStyle::Horizontal:
        return Qt::HorPattern;
    case BrushStyle::Vertical:
        return Qt::VerPattern;
    case BrushStyle::ForwardDiagonal:
        return Qt::FDiagPattern;
    case BrushStyle::BackwardDiagonal:
        return Qt::BDiagPattern;
    case BrushStyle::Cross:
        return Qt::CrossPattern;
    case BrushStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    case BrushStyle::Solid:
        break;
    }
    return Qt::SolidPattern;
}

QPen qtPen(const Pen& pen)
{
    // Negative widths become 0, which Qt draws as a one-pixel cosmetic line. Square caps and miter
    // joins keep rule ends and corners square.
    QPen result(QBrush(pen.colour), std::max(0, pen.width), qtPenStyle(pen.style), Qt::SquareCap,
        Qt::MiterJoin);
    return result;
}

QBrush qtBrush(const Brush& brush)
{
    return QBrush(brush.colour, qtBrushStyle(brush.style));
}

Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Centre:
        return Qt::AlignHCenter;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

/// How many device pixels Qt draws for one pixel of absolute letter spacing on `device`: it
/// takes the spacing in pixels of the screen and widens it by the device's resolution over the
/// screen's. Measured, as the text layout does it, from the widths of one and two letters.
double measuredLetterSpacingScale(QPaintDevice* device)
{
    QFont plain;
    plain.setPixelSize(100);
    QFont spaced(plain);
    constexpr int kProbe = 100;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, kProbe);
    const QFontMetricsF plainMetrics(plain, device);
    const QFontMetricsF spacedMetrics(spaced, device);
    const auto widening = [&](const QString& text) {
        return spacedMetrics.horizontalAdvance(text) - plainMetrics.horizontalAdvance(text);
    };
    // Subtracting the one-letter widening cancels any fixed offset and leaves the spacing added
    // per letter. If 100 px of spacing widens "x" by 150 and "xx" by 300, the scale is 150 / 100 =
    // 1.5. A result of 0 or less falls back to 1.
    const double perLetter = widening(QStringLiteral("xx")) - widening(QStringLiteral("x"));
    return perLetter > 0 ? perLetter / kProbe : 1.0;
}

/// Line breaks as the layout texts hold them ("\r\n") become the one Qt lays out.
QString withPlainLineBreaks(QString text)
{
    // The pair is replaced first; replacing a lone '\r' first would turn each "\r\n" into two
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

Canvas::Canvas(QPainter* painter, const DeviceMetrics& metrics, CanvasRecorder* recorder)
    : painter_(painter)
    , metrics_(metrics)
    , recorder_(recorder)
{
    installFontSubstitutions();
}

void Canvas::setFont(const Font& font)
{
    // An equal font keeps current_, so repeating the same setFont costs only the comparison.
    if (font == font_)
        return;
    font_ = font;
    current_ = nullptr;
}

void Canvas::setCharacterSpacing(int pixels)
{
    if (pixels == spacing_)
        return;
    spacing_ = pixels;
    current_ = nullptr;
}

Canvas::QtFont& Canvas::qtFont() const
{
    if (current_)
        return *current_;
    // Both font and spacing must match, because the same font with other spacing measures
    // differently.
    for (const std::unique_ptr<QtFont>& known : qtFonts_)
        if (known->font == font_ && known->spacing == spacing_)
            return *(current_ = known.get());
    // current_ is null whenever this point is reached, so erasing the first-made entry leaves no
    // dangling pointer. The unique_ptrs keep the other entries at fixed addresses across the erase
    // and push_back.
    if (qtFonts_.size() >= kMaxQtFonts)
        qtFonts_.erase(qtFonts_.begin());
    qtFonts_.push_back(makeQtFont());
    return *(current_ = qtFonts_.back().get());
}

std::unique_ptr<Canvas::QtFont> Canvas::makeQtFont() const
{
    QFont font(font_.bold ? boldFamily(font_.family) : font_.family);
    // Points become pixels at the vertical resolution: 9 pt at 600 dpi is 9 * 600 / 72 = 75 px. A
    // negative size counts by its magnitude, and the clamp gives a 0-point font 1 px.
    const int pixels = RoundHalfAway(std::abs(double(font_.points)) * metrics_.dpiY / 72.0);
    font.setPixelSize(std::clamp(pixels, 1, kMaxFontPixels));
    font.setBold(font_.bold);
    font.setItalic(font_.italic);
    font.setUnderline(font_.underline);
    font.setStrikeOut(font_.strikeOut);
    // Hinting is off so glyph advances are not adjusted to the device's pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    if (spacing_ != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing_ / letterSpacingScale());
    QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    // On the painter's device, widths come out in its pixels; a canvas without a painter measures
    // with Qt's default metrics.
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    return std::make_unique<QtFont>(QtFont{font_, spacing_, font, metrics, {}});
}

// The spacing is in device pixels, so Qt's widening is taken out again: texts are as wide on
// a 600-dpi PDF as on the screen.
double Canvas::letterSpacingScale() const
{
    QPaintDevice* device = painter_ ? painter_->device() : nullptr;
    if (!device)
        return 1.0;
    // Measured once, on the first call with a device, then kept for the canvas's life.
    if (letterSpacingScale_ == 0)
        letterSpacingScale_ = measuredLetterSpacingScale(device);
    return letterSpacingScale_;
}

int Canvas::advance(const QString& text) const
{
    QtFont& font = qtFont();
    const auto known = font.advances.constFind(text);
    if (known != font.advances.constEnd())
        return *known;
    // At the limit the whole table is cleared rather than trimmed, so measuring starts again from
    // empty.
    if (font.advances.size() >= kMaxKnownAdvances)
        font.advances.clear();
    const int width = font.metrics.horizontalAdvance(text);
    font.advances.insert(text, width);
    return width;
}

QSize Canvas::textExtent(const QString& text) const
{
    return QSize(advance(text), qtFont().metrics.height());
}

int Canvas::ascent() const
{
    return qtFont().metrics.ascent();
}

// Each recorded operation carries the tools in force at the call; replay restores exactly these
// before drawing.
CanvasOperation Canvas::operation(Kind kind) const
{
    CanvasOperation op;
    op.kind = kind;
    op.font = font_;
    op.characterSpacing = spacing_;
    op.pen = pen_;
    op.brush = brush_;
    return op;
}

void Canvas::record(const CanvasOperation& operation) const
{
    if (recorder_)
        recorder_->record(operation);
}

void Canvas::textOut(int x, int y, const QString& text, const DeviceRect& clip)
{
    // Recorded before the painter check, so a canvas without a painter still captures the text.
    CanvasOperation op = operation(Kind::Text);
    op.from = QPoint(x, y);
    op.rect = clip;
    op.text = text;
    record(op);
    if (!painter_)
        return;
    const QtFont& font = qtFont();
    // The cell spans the text's advance, spacing included, by the font's line height. It decides
    // whether clipping is needed and is what a solid brush fills.
    const QRect cell(x, y, advance(text), font.metrics.height());
    // A text whose cell lies inside the clip draws the same without it; italics lean out of
    // their cells and are always clipped.
    const bool clipped = font_.italic || !clip.toQRect().contains(cell);
    if (clipped) {
        // save/restore confines the narrowed clip to this one text, and IntersectClip keeps any
        // clip set by setClipRect inside it.
        painter_->save();
        painter_->setClipRect(clip.toQRect(), Qt::IntersectClip);
    }
    // Only a solid brush fills behind text; pattern and clear brushes leave the background.
    if (brush_.style == BrushStyle::Solid)
        painter_->fillRect(cell, brush_.colour);
    painter_->setFont(font.qt);
    // Text takes the font's colour, not the pen's.
    painter_->setPen(font_.colour);
    // drawText places the baseline, so the top-left y is moved down by the ascent.
    painter_->drawText(QPoint(x, y + font.metrics.ascent()), text);
    if (clipped)
        painter_->restore();
}

void Canvas::drawTextInRect(
    const DeviceRect& rect, TextAlignment alignment, bool wordBreak, const QString& text)
{
    CanvasOperation op = operation(Kind::TextInRect);
    op.rect = rect;
    op.alignment = alignment;
    op.wordBreak = wordBreak;
    op.text = text;
    record(op);
    if (!painter_)
        return;
    // Unlike textOut this always clips, since laid-out lines can run past the rect.
    painter_->save();
    painter_->setClipRect(rect.toQRect(), Qt::IntersectClip);
    painter_->setFont(qtFont().qt);
    painter_->setPen(font_.colour);
    // Always top-aligned; without word wrap, lines break only at the line breaks in the text.
    const int flags
        = int(qtAlignment(alignment)) | Qt::AlignTop | (wordBreak ? Qt::TextWordWrap : 0);
    painter_->drawText(rect.toQRect(), flags, withPlainLineBreaks(text));
    painter_->restore();
}

void Canvas::fillRect(const DeviceRect& rect)
{
    CanvasOperation op = operation(Kind::FillRect);
    op.rect = rect;
    record(op);
    // A clear brush is still recorded, but nothing is painted.
    if (painter_ && brush_.style != BrushStyle::Clear)
        painter_->fillRect(rect.toQRect(), qtBrush(brush_));
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    CanvasOperation op = operation(Kind::Line);
    op.from = QPoint(x1, y1);
    op.to = QPoint(x2, y2);
    record(op);
    // A clear pen draws nothing, though the line is already recorded.
    if (!painter_ || pen_.style == PenStyle::Clear)
        return;
    painter_->setPen(qtPen(pen_));
    painter_->drawLine(x1, y1, x2, y2);
}

void Canvas::ellipse(const DeviceRect& rect)
{
    CanvasOperation op = operation(Kind::Ellipse);
    op.rect = rect;
    record(op);
    if (!painter_)
        return;
    // A clear pen becomes NoPen so only the fill shows.
    painter_->setPen(pen_.style == PenStyle::Clear ? QPen(Qt::NoPen) : qtPen(pen_));
    painter_->setBrush(qtBrush(brush_));
    painter_->drawEllipse(rect.toQRect());
    // The brush is reset so it does not carry into later painter calls.
    painter_->setBrush(Qt::NoBrush);
}

void Canvas::drawImage(const DeviceRect& rect, const QImage& image)
{
    CanvasOperation op = operation(Kind::Image);
    op.rect = rect;
    op.image = image;
    record(op);
    // A null image is recorded but not drawn.
    if (painter_ && !image.isNull())
        painter_->drawImage(rect.toQRect(), image);
}

void Canvas::setClipRect(const DeviceRect& rect)
{
    CanvasOperation op = operation(Kind::Clip);
    op.rect = rect;
    record(op);
    // QPainter's default clip operation replaces the previous clip rather than intersecting with
    // it.
    if (painter_)
        painter_->setClipRect(rect.toQRect());
}

void Canvas::clearClip()
{
    record(operation(Kind::Unclip));
    // Turns clipping off entirely, including clips set before the last setClipRect.
    if (painter_)
        painter_->setClipping(false);
}

void Canvas::replay(const CanvasOperation& operation)
{
    // The tools go first because the drawing methods read them.
    setFont(operation.font);
    setCharacterSpacing(operation.characterSpacing);
    setPen(operation.pen);
    setBrush(operation.brush);
    switch (operation.kind) {
    case Kind::Text:
        textOut(operation.from.x(), operation.from.y(), operation.text, operation.rect);
        break;
    case Kind::TextInRect:
        drawTextInRect(operation.rect, operation.alignment, operation.wordBreak, operation.text);
        break;
    case Kind::FillRect:
        fillRect(operation.rect);
        break;
    case Kind::Line:
        line(operation.from.x(), operation.from.y(), operation.to.x(), operation.to.y());
        break;
    case Kind::Ellipse:
        ellipse(operation.rect);
        break;
    case Kind::Image:
        drawImage(operation.rect, operation.image);
        break;
    case Kind::Clip:
        setClipRect(operation.rect);
        break;
    case Kind::Unclip:
        clearClip();
        break;
    }
}

} // namespace rova::print
