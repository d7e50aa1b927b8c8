#pragma once

#include <QColor>

namespace rova::print {
class Canvas;
}

namespace rova::reports {

class ReportControls;
struct LayoutLabel;

/// How DrawLayoutLabel reads its offsets.
enum class LabelOffsets {
    TenthMm = 0, ///< added to the label's position before converting
    DevicePixels = 1, ///< added to the converted position
};

/// Draws `label` on `canvas` moved by (dx, dy): its font and colour; its rectangle converted to
/// device pixels less the physical offset; its character spacing converted from screen pixels;
/// a clear background when transparent; the caption formatted by the comma and yen flags (the
/// yen byte of CP932 texts, "\", prints as "¥"); with `RVAuto` the rectangle takes the text's
/// size (right-aligned labels keep their right edge, centred ones move left by half the
/// growth); an underlined font adds 4 pixels below. A caption with a line break, or a word-wrap
/// label, is laid out in the rectangle without character spacing (a label sized to its text is
/// not broken again); any other is drawn on one line at the top, clipped to the rectangle (a
/// label that elides its middle keeps its start and end around "…"). A number, of a word-wrap
/// label too, is drawn on one line and never cut: it shrinks to fit, on the baseline it has at
/// the label's own size, and past a legible size the rectangle is filled with "#"
/// (fitNumberToWidth). Nothing is drawn while `form` is cancelled.
void DrawLayoutLabel(const ReportControls& form, print::Canvas& canvas, const LayoutLabel& label,
    LabelOffsets mode, double dy, double dx);

/// DrawLayoutLabel in `colour` instead of the label's font colour when `useColour` is set (the
/// detail band's negative values).
void DrawLayoutLabelInColour(const ReportControls& form, print::Canvas& canvas,
    const LayoutLabel& label, LabelOffsets mode, double dy, double dx, const QColor& colour,
    bool useColour);

} // namespace rova::reports
