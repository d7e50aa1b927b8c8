#include "formats/reportlayoutreader.h"

#include "formats/damagedfile.h"
#include "formats/reportlayoutdecoder.h"
#include "platform/os/fileerror.h"
#include "platform/os/readablefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace rova::formats {

namespace {

ReportLayout decode(QByteArrayView bytes, LayoutFormat format)
{
    return format == LayoutFormat::Current ? decodeReportLayout(bytes)
                                           : decodeOldReportLayout(bytes);
}

/// Layouts are read in pieces of this size, so that no read asks for more than a file holds.
constexpr qint64 kReadChunk = 64 * 1024;

/// The next piece to read: what a file or buffer has left, never more than a chunk (a read
/// allocates what it asks for).
qint64 nextChunkSize(const QIODevice& device)
{
    if (device.isSequential())
        return kReadChunk;
    return std::clamp(device.size() - device.pos(), qint64(1), kReadChunk);
}

/// Why an opened layout could not be read: `error` is the errno value the read left (0 for a
/// device that sets none).
QString readFailure(int error)
{
    const QString cause = os::fileErrorCause(error);
    return cause.isEmpty() ? QStringLiteral("ﾌｧｲﾙを読み込めません")
                           : QStringLiteral("ﾌｧｲﾙを読み込めません: ") + cause;
}

int recordSize(LayoutFormat format)
{
    return format == LayoutFormat::Current ? kLayoutRecordSize : kOldLayoutRecordSize;
}

} // namespace

LayoutFormat ReportLayoutReader::formatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"rp5" || suffix == u"rp4" || suffix == u"rp2")
        return LayoutFormat::Current;
    return LayoutFormat::Old;
}

bool ReportLayoutReader::read(const QString& fileName)
{
    os::ReadableFile file(fileName, kFileLimit);
    if (!file.open())
        return fail(file.cause());
    return read(file.file(), formatOf(fileName));
}

bool ReportLayoutReader::read(QIODevice& device, LayoutFormat format)
{
    layout_ = ReportLayout{};
    layout_.format = format;
    error_.clear();
    QByteArray bytes;
    while (!device.atEnd()) {
        errno = 0;
        const QByteArray chunk = device.read(nextChunkSize(device));
        if (chunk.isEmpty())
            return fail(readFailure(errno));
        bytes += chunk;
        if (bytes.size() > kMaxFileSize)
            return fail(QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙが大きすぎます。"));
    }
    if (bytes.size() % recordSize(format) != 0)
        return fail(truncatedRecordMessage(bytes.size(), recordSize(format)));
    layout_ = decode(bytes, format);
    return true;
}

bool ReportLayoutReader::readPageSetup(const QString& fileName)
{
    os::ReadableFile readable(fileName);
    if (!readable.open())
        return fail(readable.cause());
    QFile& file = readable.file();
    const LayoutFormat format = formatOf(fileName);
    errno = 0;
    const QByteArray first = file.read(recordSize(format));
    if (first.isEmpty() && file.error() != QFileDevice::NoError)
        return fail(readFailure(errno));
    layout_ = ReportLayout{};
    layout_.format = format;
    layout_.pageSetup = decode(first, format).pageSetup;
    error_.clear();
    return true;
}

bool ReportLayoutReader::fail(const QString& error)
{
    layout_ = ReportLayout{};
    error_ = error;
    return false;
}

} // namespace rova::formats
