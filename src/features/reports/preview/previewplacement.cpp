/*
 * Works out the preview's zoom percentage and where the paper sits in the scroll box, from the
 * paper's size at 100 % and the tool bar's height. Each result is rounded to whole pixels or
 * percent. paperSize and both zoom functions use the same paper size. paperPosition expects the
 * paper size already worked out for the zoom in use, and the same client size the zoom came from.
 */
#include "features/reports/preview/previewplacement.h"

#include <cmath>

namespace rova::reports {

namespace {

// std::lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int rounded(double value)
{
    return int(std::lround(value));
}

} // namespace

PreviewPlacement::PreviewPlacement(QSizeF paperAt100, int toolBarHeight)
    : paper_(paperAt100)
    , toolBar_(toolBarHeight)
{
}

int PreviewPlacement::pageWidthAt100() const
{
    return rounded(paper_.width());
}

QSize PreviewPlacement::paperSize(int zoom) const
{
    return QSize(rounded(paper_.width() * zoom / 100.0), rounded(paper_.height() * zoom / 100.0));
}

int PreviewPlacement::fitZoom(QSize client) const
{
    const int room = client.width() - 28;
    // Works out the width the page would have if its full height filled the client area below the
    // tool bar, keeping the paper's proportions. For example, with a client of 1000×734, a tool
    // bar of 34 and paper of 794×1123: (734 - 34 - 28) * 794 / 1123 = 475.1, which rounds to 475.
    // That is less than the room of 972, so the width stays 475 and the zoom is 475 / 794 * 100 =
    // 59.8, which rounds to 60.
    int width = rounded((client.height() - toolBar_ - 28) * paper_.width() / paper_.height());
    if (width >= room)
        width = room;
    // The division is done in double so the percentage keeps its fraction until the final
    // rounding.
    return rounded(double(width) / pageWidthAt100() * 100);
}

int PreviewPlacement::pageWidthZoom(QSize client) const
{
    return rounded(double(client.width() - 68) / pageWidthAt100() * 100);
}

QPoint PreviewPlacement::paperPosition(PreviewMode mode, QSize client, QSize paper) const
{
    // Integer division truncates toward zero. When the paper is wider or taller than the client,
    // these offsets come out negative.
    const int centredLeft = (client.width() - 8 - paper.width()) / 2;
    const int centredTop = (client.height() - 8 - toolBar_ - paper.height()) / 2;
    // When the paper does not fit below the tool bar it starts at the top. Otherwise it is centred
    // vertically.
    const int top = paper.height() >= client.height() - toolBar_ - 8 ? 0 : centredTop;
    switch (mode) {
    case PreviewMode::Fit:
        // Fit never checks whether the paper fits and always centres it, since the zoom was chosen
        // to make it fit.
        return QPoint(centredLeft, centredTop);
    case PreviewMode::ActualSize:
        return QPoint(paper.width() >= client.width() - 8 ? 0 : centredLeft, top);
    case PreviewMode::PageWidth:
        return QPoint(30, top);
    }
    return {};
}

QRect PreviewPlacement::shadowOf(const QRect& paper)
{
    return paper.translated(2, 2);
}

} // namespace rova::reports
