#include "formats/recordstream.h"

#include "formats/damagedfile.h"
#include "formats/estimatefileerror.h"

#include <QIODevice>

#include <cstring>

namespace rova::formats {

namespace {

/// Bytes read from the file at a time (about 256 records of the current generation).
constexpr qint64 kBufferBytes = 200 * 1024;

} // namespace

RecordStream::RecordStream(QIODevice& file, int recordSize)
    : file_(file)
    , recordSize_(recordSize)
    , fileSize_(file.size())
{
    if (!file_.isSequential())
        file_.seek(0);
}

bool RecordStream::next()
{
    if (index_ + 1 >= count())
        return false;
    ++index_;
    if (buffered(index_) < 0)
        fillFrom(index_);
    return true;
}

QByteArrayView RecordStream::record() const
{
    return QByteArrayView(buffer_).sliced(buffered(index_) * recordSize_, recordSize_);
}

unsigned char RecordStream::kind() const
{
    return static_cast<unsigned char>(record()[0]);
}

QByteArrayView RecordStream::peek()
{
    const qint64 following = index_ + 1;
    if (following >= count())
        return {};
    if (buffered(following) < 0)
        fillFrom(index_);
    return QByteArrayView(buffer_).sliced(buffered(following) * recordSize_, recordSize_);
}

qint64 RecordStream::buffered(qint64 index) const
{
    const qint64 at = index - bufferFirst_;
    return at >= 0 && at < bufferCount_ ? at : -1;
}

void RecordStream::fillFrom(qint64 first)
{
    const qint64 capacity = std::max<qint64>(2, kBufferBytes / recordSize_);
    const qint64 wanted = std::min(capacity, count() - first);
    // Records already in the buffer from `first` on move to its front.
    const qint64 kept = buffered(first) < 0 ? 0 : bufferCount_ - buffered(first);
    // No larger than the file needs: most files are far smaller than the buffer.
    if (buffer_.size() < wanted * recordSize_)
        buffer_.resize(wanted * recordSize_);
    if (kept > 0)
        std::memmove(buffer_.data(), buffer_.constData() + buffered(first) * recordSize_,
            std::size_t(kept * recordSize_));
    const qint64 bytes = (wanted - kept) * recordSize_;
    const qint64 read = bytes > 0 ? file_.read(buffer_.data() + kept * recordSize_, bytes) : 0;
    if (read < 0)
        throw EstimateFileError(unreadableFileMessage(file_.errorString()));
    if (read < bytes)
        throw EstimateFileError(fileShrankMessage());
    bufferFirst_ = first;
    bufferCount_ = wanted;
}

} // namespace rova::formats
