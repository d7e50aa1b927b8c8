#pragma once

#include "platform/print/devicerect.h"
#include "platform/print/drawingtools.h"

#include <QImage>
#include <QPoint>
#include <QString>

namespace rova::print {

/// One drawing operation of a canvas with everything it was drawn with, as a recorder keeps it:
/// enough to assert what a page shows and to draw the page again on another device.
struct CanvasOperation {
    enum class Kind {
        Text, ///< one line at `from` (its top-left corner), clipped to `rect`
        TextInRect, ///< text laid out in `rect` by `alignment` and `wordBreak`
        FillRect, ///< `rect` filled with `brush`
        Line, ///< from `from` to `to` with `pen`
        Ellipse, ///< inscribed in `rect`, outlined with `pen`, filled with `brush`
        Image, ///< `image` stretched into `rect`
        Clip, ///< everything drawn after it is limited to `rect`
        Unclip, ///< the limit of the last Clip is lifted
    };

    Kind kind = Kind::Text;
    DeviceRect rect;
    QPoint from;
    QPoint to;
    QString text;
    Font font;
    int characterSpacing = 0;
    TextAlignment alignment = TextAlignment::Left;
    bool wordBreak = false;
    Pen pen;
    Brush brush;
    QImage image;
};

} // namespace rova::print
