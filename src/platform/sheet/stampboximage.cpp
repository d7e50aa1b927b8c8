/*
 * Renders a stamp box as a PNG: a white image at three times the box's 96-dpi pixel size, with a
 * black frame of the box's frame weight drawn inside its edges.
 */
#include "platform/sheet/xlsxfile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace rova::sheet {

QByteArray stampBoxPng(const SheetBox& box)
{
    constexpr double pixelsPerPoint = 96.0 / 72.0 * 3;
    const int width = std::max(1, int(std::lround(box.width * pixelsPerPoint)));
    const int height = std::max(1, int(std::lround(box.height * pixelsPerPoint)));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The width, the height and the frame are each at least one pixel, so a box of zero size still
    // gives an image.
    const int frame = std::max(1, int(std::lround(box.frameWeight * pixelsPerPoint)));
    {
        // The painter lives in its own scope so that it has finished before the image is saved.
        QPainter painter(&image);
        painter.fillRect(0, 0, width, frame, Qt::black);
        painter.fillRect(0, height - frame, width, frame, Qt::black);
        painter.fillRect(0, 0, frame, height, Qt::black);
        painter.fillRect(width - frame, 0, frame, height, Qt::black);
    }
    constexpr int dotsPerMeterAt96Dpi = 3780;
    image.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace rova::sheet
