/*
 * Shows one recorded page in a widget. setPage stores the page and schedules a repaint. paintEvent
 * paints white, then replays the page's recorded canvas operations scaled to the widget. With no
 * page, or a page of zero width or height, only the white shows.
 */
#include "features/reports/preview/previewpaper.h"

#include "platform/print/canvas.h"

#include <QPainter>

namespace rova::reports {

PreviewPaper::PreviewPaper(QWidget* parent)
    : QWidget(parent)
{
    // The background is not auto-filled, because paintEvent fills the white itself.
    setAutoFillBackground(false);
}

void PreviewPaper::setPage(std::optional<print::RecordedPage> page)
{
    page_ = std::move(page);
    update();
}

void PreviewPaper::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!page_ || page_->metrics.pageWidth <= 0 || page_->metrics.pageHeight <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Width and height scale separately, so the page stretches to the widget's shape. For example,
    // a page 2100 units wide in a widget 700 pixels wide is drawn at one third.
    painter.scale(
        double(width()) / page_->metrics.pageWidth, double(height()) / page_->metrics.pageHeight);
    print::Canvas canvas(&painter, page_->metrics);
    for (const print::CanvasOperation& operation : page_->operations)
        canvas.replay(operation);
}

} // namespace rova::reports
