/*
 * Records a print job as canvas operations per page: begin sizes the page from the layout at the
 * constructor's resolution, creates a canvas that hands each drawn operation back to record, and
 * opens the first page.
 */
#include "platform/print/recordingpagesink.h"

#include "platform/print/pagemetrics.h"

namespace rova::print {

RecordingPageSink::RecordingPageSink(int dpi, QPoint physicalOffset)
{
    metrics_.dpiX = dpi;
    metrics_.dpiY = dpi;
    metrics_.offsetX = physicalOffset.x();
    metrics_.offsetY = physicalOffset.y();
}

bool RecordingPageSink::begin(const QPageLayout& layout, const QString& title)
{
    const DeviceMetrics page = pageMetrics(layout, metrics_.dpiX, metrics_.dpiY);
    metrics_.pageWidth = page.pageWidth;
    metrics_.pageHeight = page.pageHeight;
    title_ = title;
    pages_.clear();
    canvas_ = std::make_unique<Canvas>(nullptr, metrics_, this);
    return newPage();
}

bool RecordingPageSink::newPage()
{
    // Each page copies the metrics in effect when it starts.
    pages_.push_back(RecordedPage{metrics_, {}});
    return true;
}

bool RecordingPageSink::end()
{
    return true;
}

void RecordingPageSink::abort()
{
    pages_.clear();
}

void RecordingPageSink::record(const CanvasOperation& operation)
{
    // Operations that arrive before begin, or after abort has emptied the pages, are dropped.
    if (!pages_.empty())
        pages_.back().operations.push_back(operation);
}

bool RecordingPageSink::fail(const QString& error)
{
    error_ = error;
    return false;
}

} // namespace rova::print
