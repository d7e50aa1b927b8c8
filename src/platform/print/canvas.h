#pragma once

#include "platform/print/canvasoperation.h"
#include "platform/print/devicemetrics.h"
#include "platform/print/devicerect.h"
#include "platform/print/drawingtools.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPainter;

namespace rova::print {

class CanvasRecorder;

/// The surface a report draws a page on, in the device's own pixels: a painter of a printer,
/// PDF, image or recorded page, with the pen, brush, font and character spacing it currently
/// draws with. Every operation is also told to a recorder when one is attached, so a page can be
/// checked and drawn again elsewhere. A canvas without a painter only records.
class Canvas {
public:
    Canvas(QPainter* painter, const DeviceMetrics& metrics, CanvasRecorder* recorder = nullptr);

    const DeviceMetrics& metrics() const { return metrics_; }

    void setFont(const Font& font);
    const Font& font() const { return font_; }
    /// Extra device pixels after every character of single-line texts.
    void setCharacterSpacing(int pixels);
    int characterSpacing() const { return spacing_; }
    void setPen(const Pen& pen) { pen_ = pen; }
    const Pen& pen() const { return pen_; }
    void setBrush(const Brush& brush) { brush_ = brush; }
    const Brush& brush() const { return brush_; }

    /// Width and height of `text` on one line in the current font and spacing.
    QSize textExtent(const QString& text) const;
    /// How far a line's baseline lies below its top in the current font.
    int ascent() const;

    /// Draws `text` on one line with its top-left corner at (x, y), clipped to `clip`; with a
    /// solid brush the text's cell is filled with the brush colour first.
    void textOut(int x, int y, const QString& text, const DeviceRect& clip);
    /// Lays `text` out in `rect` from its top, aligned left, right or centred, breaking lines at
    /// line breaks and, with `wordBreak`, where a line would overflow; clipped to `rect`.
    void drawTextInRect(
        const DeviceRect& rect, TextAlignment alignment, bool wordBreak, const QString& text);
    /// Fills `rect` with the brush (nothing with a clear brush).
    void fillRect(const DeviceRect& rect);
    void line(int x1, int y1, int x2, int y2);
    void ellipse(const DeviceRect& rect);
    /// Draws `image` stretched into `rect`.
    void drawImage(const DeviceRect& rect, const QImage& image);
    /// Limits everything drawn from now on to `rect` (the texts' own clips still apply inside
    /// it), until clearClip() or the next setClipRect().
    void setClipRect(const DeviceRect& rect);
    void clearClip();

    /// Draws a recorded operation again with the tools it was recorded with.
    void replay(const CanvasOperation& operation);

private:
    /// A font and character spacing as Qt draws them, with the widths of the texts measured in
    /// it so far (a report draws the same texts in the same few fonts again and again).
    struct QtFont {
        Font font;
        int spacing = 0;
        QFont qt;
        QFontMetrics metrics;
        QHash<QString, int> advances;
    };

    void record(const CanvasOperation& operation) const;
    CanvasOperation operation(CanvasOperation::Kind kind) const;
    QtFont& qtFont() const;
    std::unique_ptr<QtFont> makeQtFont() const;
    double letterSpacingScale() const;
    int advance(const QString& text) const;

    QPainter* painter_;
    DeviceMetrics metrics_;
    CanvasRecorder* recorder_;
    Font font_;
    int spacing_ = 0;
    Pen pen_;
    Brush brush_;
    /// The fonts drawn with so far; the current one is `current_`.
    mutable std::vector<std::unique_ptr<QtFont>> qtFonts_;
    mutable QtFont* current_ = nullptr;
    mutable double letterSpacingScale_ = 0; ///< 0: not measured yet
};

} // namespace rova::print
