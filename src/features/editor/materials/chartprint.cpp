#include "features/editor/materials/chartprint.h"

#include "controls/programprinter.h"
#include "platform/print/canvas.h"
#include "platform/ui/messages.h"

#include <QChart>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>

namespace rova::editor {

namespace {

/// Screen pixels per inch: the chart is laid out for the page as it would be on the screen, so
/// its texts keep their size on paper.
constexpr double kLayoutDpi = 96;

/// `chart` laid out over `size` (screen pixels) and drawn `scale` times as fine, on white; the
/// chart keeps its own size afterwards.
QImage chartPicture(QChart& chart, const QSizeF& size, double scale)
{
    const QSizeF shown = chart.size();
    chart.resize(size);
    QImage picture((size * scale).toSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    chart.scene()->render(&painter, QRectF(picture.rect()), QRectF(chart.pos(), size));
    painter.end();
    chart.resize(shown);
    return picture;
}

bool drawPage(QChart& chart, print::PageSink& sink, const QPageLayout& page, const QString& title)
{
    if (!sink.begin(page, title))
        return false;
    const print::DeviceMetrics& metrics = sink.canvas().metrics();
    const QSizeF size(metrics.pageWidth * kLayoutDpi / metrics.dpiX,
        metrics.pageHeight * kLayoutDpi / metrics.dpiY);
    const double scale = std::clamp(metrics.dpiX / kLayoutDpi, 1.0, 3.0);
    sink.canvas().drawImage(
        {0, 0, metrics.pageWidth - 1, metrics.pageHeight - 1}, chartPicture(chart, size, scale));
    return sink.end();
}

} // namespace

bool printChartPage(
    QChart& chart, controls::ProgramPrinter& printer, QWidget* owner, const QString& title)
{
    const controls::OneRunPages pages(printer);
    const std::unique_ptr<print::PageSink> sink
        = printer.openSink(owner, pages.taken().printer, title, pages.taken().copies);
    if (!sink)
        return false;
    const QPageLayout page(printer.paper(), QPageLayout::Portrait, {});
    if (drawPage(chart, *sink, page, title))
        return true;
    sink->abort();
    ui::Messages::error(sink->errorString());
    return false;
}

} // namespace rova::editor
