/*
 * Renders each page into an in-memory RGB image and saves it as a PNG when the page ends. begin
 * sizes the pages from the layout, builds one Canvas over the shared painter and starts page 1.
 * newPage saves the current image and starts a blank one, end saves the last, and abort discards
 * the open page without writing it.
 */
#include "platform/print/imagepagesink.h"

#include "platform/os/savefile.h"
#include "platform/print/pagemetrics.h"

#include <QBuffer>
#include <QPageLayout>

namespace rova::print {

ImagePageSink::ImagePageSink(const QString& basePath, int dpi)
    : basePath_(basePath)
{
    metrics_.dpiX = dpi;
    metrics_.dpiY = dpi;
}

ImagePageSink::~ImagePageSink()
{
    if (painter_.isActive())
        painter_.end();
}

QString ImagePageSink::pageFileName(int number) const
{
    // Page 7 of base "/out/report" becomes "/out/report-007.png"; numbers past 999 simply grow
    // wider.
    return basePath_ + QStringLiteral("-%1.png").arg(number, 3, 10, QLatin1Char('0'));
}

bool ImagePageSink::begin(const QPageLayout& layout, const QString& /*title*/)
{
    // Only the dpi survives from the constructor; the page size is recomputed from the paper.
    metrics_ = pageMetrics(layout, metrics_.dpiX, metrics_.dpiY);
    pageCount_ = 0;
    canvas_ = std::make_unique<Canvas>(&painter_, metrics_);
    startPage();
    return true;
}

void ImagePageSink::startPage()
{
    image_ = QImage(metrics_.pageWidth, metrics_.pageHeight, QImage::Format_RGB32);
    // Stores the resolution in the PNG: 150 dpi / 0.0254 m per inch gives 5906 dots per metre.
    image_.setDotsPerMeterX(qRound(metrics_.dpiX / 0.0254));
    image_.setDotsPerMeterY(qRound(metrics_.dpiY / 0.0254));
    image_.fill(Qt::white);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    ++pageCount_;
}

bool ImagePageSink::savePage()
{
    // The painter must end before saving so every drawn operation reaches the image.
    painter_.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "PNG")) {
        error_ = QStringLiteral("画像を作成できません。");
        return false;
    }
    // The file is numbered by pageCount_, which startPage raised for the page just drawn.
    return os::SaveFile::writeFile(pageFileName(pageCount_), bytes, &error_);
}

bool ImagePageSink::newPage()
{
    if (!savePage())
        return false;
    startPage();
    return true;
}

bool ImagePageSink::end()
{
    return savePage();
}

void ImagePageSink::abort()
{
    canvas_.reset();
    if (painter_.isActive())
        painter_.end();
}

} // namespace rova::print
