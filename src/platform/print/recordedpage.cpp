/*
 * Queries a recorded page's text operations and replays a page into an image. texts and findText
 * look only at Text and TextInRect operations. renderPage draws every operation through a Canvas
 * onto a white image sized from the page metrics.
 */
#include "platform/print/recordedpage.h"

#include "platform/print/canvas.h"

#include <QPainter>

namespace rova::print {

namespace {

bool isText(const CanvasOperation& operation)
{
    return operation.kind == CanvasOperation::Kind::Text
        || operation.kind == CanvasOperation::Kind::TextInRect;
}

} // namespace

QStringList RecordedPage::texts() const
{
    QStringList result;
    for (const CanvasOperation& operation : operations) {
        if (isText(operation))
            result << operation.text;
    }
    return result;
}

const CanvasOperation* RecordedPage::findText(const QString& text) const
{
    // Returns the first exact match in drawing order; the pointer stays valid only while the
    // page's operations are unchanged.
    for (const CanvasOperation& operation : operations) {
        if (isText(operation) && operation.text == text)
            return &operation;
    }
    return nullptr;
}

QImage renderPage(const RecordedPage& page)
{
    // At least 1 x 1 pixel, so a page with zero or negative size still yields a usable image.
    QImage image(std::max(1, page.metrics.pageWidth), std::max(1, page.metrics.pageHeight),
        QImage::Format_RGB32);
    // The metrics' dpi goes into the image, so 150 dpi becomes 5906 dots per metre.
    image.setDotsPerMeterX(qRound(page.metrics.dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(page.metrics.dpiY / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    Canvas canvas(&painter, page.metrics);
    for (const CanvasOperation& operation : page.operations)
        canvas.replay(operation);
    return image;
}

} // namespace rova::print
