/*
 * Shared steps of sinks backed by a paged device: beginPainting binds one painter and canvas to
 * the device, newPage delegates to it, endPainting tears both down, and fail stores the text
 * errorString returns.
 */
#include "platform/print/paintedpagesink.h"

#include "platform/print/pagestreamheap.h"

#include <QPagedPaintDevice>

namespace rova::print {

bool PaintedPageSink::beginPainting(QPagedPaintDevice& device, const DeviceMetrics& metrics)
{
    device_ = &device;
    // Called before the painter opens the device, so the heap settings already hold for the first
    // page's buffers.
    keepPageStreamBuffersInHeap();
    if (!painter_.begin(&device))
        return fail(QStringLiteral("印刷を開始できません。"));
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    canvas_ = std::make_unique<Canvas>(&painter_, metrics);
    return true;
}

bool PaintedPageSink::newPage()
{
    if (!device_ || !device_->newPage())
        return fail(QStringLiteral("次のﾍﾟｰｼﾞを開始できません。"));
    return true;
}

bool PaintedPageSink::endPainting()
{
    // The canvas refers to the painter, so it goes first; calling endPainting again just returns
    // true, since an inactive painter is skipped.
    canvas_.reset();
    if (painter_.isActive() && !painter_.end())
        return fail(QStringLiteral("印刷を終了できません。"));
    return true;
}

bool PaintedPageSink::fail(const QString& error)
{
    error_ = error;
    return false;
}

} // namespace rova::print
