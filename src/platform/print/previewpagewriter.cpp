/*
 * Appends encoded page slices to a save file and records where each one starts.
 */
#include "platform/print/previewpagewriter.h"

#include "platform/print/previewpageslice.h"

namespace rova::print {

PreviewPageWriter::PreviewPageWriter(const QString& fileName)
    : file_(fileName, os::SaveFile::LinkAtTarget::Replaced)
{
}

bool PreviewPageWriter::open()
{
    offsets_.clear();
    // Offsets count from the start of this file, so a reopened writer restarts at 0.
    size_ = 0;
    return file_.open();
}

bool PreviewPageWriter::append(const RecordedPage& page)
{
    const QByteArray slice = previewslice::encode(page);
    if (!file_.write(slice))
        return false;
    // An offset is recorded only after a successful write: slices of 44 and 60 bytes give offsets
    // 0 and 44.
    offsets_.push_back(size_);
    size_ += slice.size();
    return true;
}

bool PreviewPageWriter::commit()
{
    return file_.commit();
}

void PreviewPageWriter::cancel()
{
    file_.cancel();
}

} // namespace rova::print
