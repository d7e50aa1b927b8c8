#pragma once

#include "platform/print/canvas.h"
#include "platform/print/pagesink.h"

#include <QPainter>

#include <memory>

class QPagedPaintDevice;

namespace rova::print {

/// The part of a page sink that paints on a paged device (a printer, a PDF writer): one painter
/// for the document and a canvas in the device's pixels with the paper's corner as origin.
class PaintedPageSink : public PageSink {
public:
    Canvas& canvas() override { return *canvas_; }
    bool newPage() override;
    QString errorString() const override { return error_; }

protected:
    /// Starts painting on `device`, already set to the page layout; `metrics` describe it.
    bool beginPainting(QPagedPaintDevice& device, const DeviceMetrics& metrics);
    /// Ends painting; false when the painter could not finish.
    bool endPainting();
    bool fail(const QString& error);

private:
    QPagedPaintDevice* device_ = nullptr;
    QPainter painter_;
    std::unique_ptr<Canvas> canvas_;
    QString error_;
};

} // namespace rova::print
