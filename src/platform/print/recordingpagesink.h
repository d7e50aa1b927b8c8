#pragma once

#include "platform/print/canvas.h"
#include "platform/print/canvasrecorder.h"
#include "platform/print/pagesink.h"
#include "platform/print/recordedpage.h"

#include <QPoint>

#include <memory>
#include <vector>

namespace rova::print {

/// Pages kept as the operations drawn on them, on a device of a chosen resolution and physical
/// offset: what tests assert on, and what the preview draws again at any scale.
class RecordingPageSink : public PageSink, public CanvasRecorder {
public:
    /// A sink recording for a device of `dpi` dots per inch on both axes whose printable area
    /// starts `physicalOffset` pixels from the paper's corner.
    explicit RecordingPageSink(int dpi = 254, QPoint physicalOffset = {});

    bool begin(const QPageLayout& layout, const QString& title) override;
    Canvas& canvas() override { return *canvas_; }
    bool newPage() override;
    bool end() override;
    void abort() override;
    QString errorString() const override { return error_; }
    void record(const CanvasOperation& operation) override;

    const std::vector<RecordedPage>& pages() const { return pages_; }
    const QString& title() const { return title_; }

protected:
    bool fail(const QString& error);
    /// The pages kept so far, for sinks that pass finished pages on.
    std::vector<RecordedPage>& recordedPages() { return pages_; }

private:
    DeviceMetrics metrics_;
    std::unique_ptr<Canvas> canvas_;
    std::vector<RecordedPage> pages_;
    QString title_;
    QString error_;
};

} // namespace rova::print
