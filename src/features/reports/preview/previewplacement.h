#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

namespace rova::reports {

/// How the preview places the paper: the button last pressed, applied again when the window is
/// resized.
enum class PreviewMode { Fit = 1, ActualSize = 2, PageWidth = 3 };

/// The arithmetic of the preview window: zoom and the paper's place in the scroll box, for a
/// window of a given client size with a tool bar of `toolBarHeight` pixels on top. `paperAt100`
/// is the paper's size at 100 % in screen pixels (its size in inches times the screen's pixels
/// per inch); halving rounds toward zero.
class PreviewPlacement {
public:
    explicit PreviewPlacement(QSizeF paperAt100, int toolBarHeight = 34);

    /// The paper's width at 100 %, rounded.
    int pageWidthAt100() const;
    /// The paper's size at `zoom` percent.
    QSize paperSize(int zoom) const;

    /// "Fit": the whole page in the window below the tool bar, 28 pixels to spare.
    int fitZoom(QSize client) const;
    /// "幅": the page's width in the window, 68 pixels to spare.
    int pageWidthZoom(QSize client) const;

    /// The paper's top-left corner in the scroll box: centred for Fit; for 100 % at 0 on an
    /// axis where the paper does not fit, centred otherwise; 30 pixels from the left for the
    /// page width, the top as for 100 %.
    QPoint paperPosition(PreviewMode mode, QSize client, QSize paper) const;
    /// The paper's shadow: its rectangle 2 pixels right and down.
    static QRect shadowOf(const QRect& paper);

private:
    QSizeF paper_;
    int toolBar_;
};

} // namespace rova::reports
