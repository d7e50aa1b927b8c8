#include "formats/reportlayoutreader.h"

#include "formats/damagedfile.h"
#include "formats/reportlayoutdecoder.h"
#include "platform/os/fileerror.h"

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

/// Why the layout file `fileName` could not be opened, in the program's words.
QString openFailure(const QString& fileName)
{
    const QFileInfo file(fileName);
    if (file.isDir())
        return QStringLiteral("ﾌｧｲﾙではなくﾌｫﾙﾀﾞです");
    return os::fileErrorCause(file.exists() ? EACCES : ENOENT);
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(openFailure(fileName));
    return read(file, formatOf(fileName));
}

bool ReportLayoutReader::read(QIODevice& device, LayoutFormat format)
{
    layout_ = ReportLayout{};
    layout_.format = format;
    error_.clear();
    QByteArray bytes;
    while (!device.atEnd()) {
        const QByteArray chunk = device.read(nextChunkSize(device));
        if (chunk.isEmpty())
            return fail(device.errorString());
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
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(openFailure(fileName));
    const LayoutFormat format = formatOf(fileName);
    const QByteArray first = file.read(recordSize(format));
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
