#include "formats/recordfilereader.h"

#include "formats/recordfileerror.h"

namespace rova::formats {

RecordFileReader::RecordFileReader(const QString& path)
    : file_(path)
{
    missing_ = !file_.exists();
    if (!missing_ && !file_.open(QIODevice::ReadOnly))
        fail(file_.errorString());
}

std::optional<QByteArray> RecordFileReader::read(qint64 size)
{
    if (missing_ || file_.atEnd())
        return std::nullopt;
    return readExactly(size);
}

QByteArray RecordFileReader::readExactly(qint64 size)
{
    // Checked first, so a damaged size never asks for more memory than the file holds.
    if (missing_ || size < 0 || file_.pos() + size > file_.size())
        fail(QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
    QByteArray bytes = file_.read(size);
    if (bytes.size() != size)
        fail(file_.error() != QFileDevice::NoError ? file_.errorString()
                                                   : QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
    return bytes;
}

void RecordFileReader::skip(qint64 size)
{
    if (size <= 0)
        return;
    if (missing_ || file_.pos() + size > file_.size() || !file_.seek(file_.pos() + size))
        fail(QStringLiteral("ﾌｧｲﾙが途中で終わっています"));
}

void RecordFileReader::rewind()
{
    if (!missing_ && !file_.seek(0))
        fail(file_.errorString());
}

void RecordFileReader::fail(const QString& reason) const
{
    throw RecordFileError(
        QStringLiteral("ﾌｧｲﾙ '%1' を読めません: %2").arg(file_.fileName(), reason));
}

} // namespace rova::formats
