/*
 * Reads a work-folder record file in pieces through the QFile of an os::ReadableFile. A missing
 * file sets missing_: read then returns nullopt, readExactly and positive skips fail, and rewind
 * does nothing. Any other open failure throws at construction. Every failure goes through fail,
 * which throws RecordFileError naming the file.
 */
#include "formats/recordfilereader.h"

#include "formats/recordfileerror.h"

#include <cerrno>

namespace rova::formats {

RecordFileReader::RecordFileReader(const QString& path)
    : readable_(path)
    , file_(readable_.file())
{
    if (!readable_.open()) {
        missing_ = readable_.missing();
        if (!missing_)
            fail(readable_.cause());
    }
}

std::optional<QByteArray> RecordFileReader::read(qint64 size)
{
    // Ending between pieces is normal. Ending inside one fails in readExactly.
    if (missing_ || file_.atEnd())
        return std::nullopt;
    return readExactly(size);
}

QByteArray RecordFileReader::readExactly(qint64 size)
{
    // Checked first, so a damaged size never asks for more memory than the file holds.
    if (missing_ || size < 0 || file_.pos() + size > file_.size())
        fail(QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
    errno = 0;
    QByteArray bytes = file_.read(size);
    // A short read with a device error reports the stored cause. A short read without one means
    // the file ended.
    if (bytes.size() != size && file_.error() != QFileDevice::NoError)
        failReading();
    if (bytes.size() != size)
        fail(QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
    return bytes;
}

void RecordFileReader::skip(qint64 size)
{
    if (size <= 0)
        return;
    // The bounds check comes before the seek, so a skip past the end fails instead of moving
    // beyond the file.
    if (missing_ || file_.pos() + size > file_.size() || !file_.seek(file_.pos() + size))
        fail(QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
}

void RecordFileReader::rewind()
{
    errno = 0;
    if (!missing_ && !file_.seek(0))
        failReading();
}

void RecordFileReader::failReading()
{
    readable_.noteReadFailure();
    fail(readable_.cause());
}

void RecordFileReader::fail(const QString& reason) const
{
    throw RecordFileError(
        QStringLiteral("ﾌｧｲﾙ '%1' を読めません: %2").arg(file_.fileName(), reason));
}

} // namespace rova::formats
