#include "platform/print/previewpagesink.h"

#include "platform/print/previewpagefile.h"

namespace rova::print {

PreviewPageSink::PreviewPageSink(const QString& fileName, int dpi)
    : RecordingPageSink(dpi)
    , fileName_(fileName)
{
}

bool PreviewPageSink::end()
{
    PreviewPageFile file;
    if (!file.write(fileName_, pages()))
        return fail(file.errorString());
    return true;
}

} // namespace rova::print
