#pragma once

#include "platform/print/previewpagewriter.h"
#include "platform/print/recordingpagesink.h"

namespace rova::print {

/// Pages recorded for the preview and written to the preview page file as each one ends, so
/// only the page being drawn stays in memory. The file replaces the previous one when the run
/// ends; an aborted run leaves the previous file and keeps no pages.
class PreviewPageSink : public RecordingPageSink {
public:
    /// A sink for a device of `dpi` dots per inch writing `fileName`.
    PreviewPageSink(const QString& fileName, int dpi);

    bool begin(const QPageLayout& layout, const QString& title) override;
    bool newPage() override;
    bool end() override;
    void abort() override;

    /// Where each page written so far starts in the file (the preview's page list).
    const std::vector<qint64>& pageOffsets() const { return writer_.offsets(); }
    QString fileName() const { return writer_.fileName(); }

private:
    /// Writes every recorded page but the last `keep` ones and forgets them.
    bool writePages(std::size_t keep);

    PreviewPageWriter writer_;
};

} // namespace rova::print
