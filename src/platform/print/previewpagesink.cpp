/*
 * Streams recorded pages to the preview file: the recording base class collects pages, and this
 * sink writes each finished one out, so only the page in progress stays in memory.
 */
#include "platform/print/previewpagesink.h"

namespace rova::print {

PreviewPageSink::PreviewPageSink(const QString& fileName, int dpi)
    : RecordingPageSink(dpi)
    , writer_(fileName)
{
}

bool PreviewPageSink::begin(const QPageLayout& layout, const QString& title)
{
    if (!writer_.open())
        return fail(writer_.errorString());
    return RecordingPageSink::begin(layout, title);
}

bool PreviewPageSink::newPage()
{
    // Once the base has started a new page, every page before it is finished and written; only the
    // new one is kept.
    return RecordingPageSink::newPage() && writePages(1);
}

bool PreviewPageSink::end()
{
    // Writes the last page before committing; on failure the previous file stays in place.
    if (!writePages(0) || !writer_.commit())
        return fail(writer_.errorString());
    return true;
}

void PreviewPageSink::abort()
{
    RecordingPageSink::abort();
    writer_.cancel();
}

bool PreviewPageSink::writePages(std::size_t keep)
{
    std::vector<RecordedPage>& pages = recordedPages();
    // Pages are written oldest first, so the writer's offsets come out in page order.
    while (pages.size() > keep) {
        if (!writer_.append(pages.front()))
            return fail(writer_.errorString());
        pages.erase(pages.begin());
    }
    return true;
}

} // namespace rova::print
