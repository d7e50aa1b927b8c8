#pragma once

#include "platform/print/recordingpagesink.h"

namespace rova::print {

/// Pages recorded for the preview and written to the preview page file when the run ends.
class PreviewPageSink : public RecordingPageSink {
public:
    /// A sink for a device of `dpi` (the printer's resolution) writing `fileName` at the end.
    PreviewPageSink(const QString& fileName, int dpi);

    bool end() override;

private:
    QString fileName_;
};

} // namespace rova::print
