#include "formats/recordfilewriter.h"

#include "formats/recordfileerror.h"
#include "platform/os/readablefile.h"

#include <QFile>

#include <cerrno>

namespace rova::formats {

namespace {

constexpr qint64 kCopyPiece = 1 << 20;

} // namespace

RecordFileWriter::RecordFileWriter(const QString& path)
    : file_(path, os::SaveFile::LinkAtTarget::Replaced)
{
    if (!file_.open())
        fail();
}

void RecordFileWriter::write(QByteArrayView bytes)
{
    if (!file_.write(bytes))
        fail();
}

void RecordFileWriter::commit()
{
    if (!file_.commit())
        fail();
}

void RecordFileWriter::fail() const
{
    throw RecordFileError(QStringLiteral("ﾌｧｲﾙ '%1' に書き込めません: %2")
                              .arg(file_.fileName(), file_.errorString()));
}

void RecordFileWriter::copyFile(const QString& source, const QString& target)
{
    os::ReadableFile readable(source);
    if (!readable.open())
        throw RecordFileError(
            QStringLiteral("ﾌｧｲﾙ '%1' を開けません: %2").arg(source, readable.cause()));
    QFile& input = readable.file();
    RecordFileWriter output(target);
    while (!input.atEnd()) {
        errno = 0;
        const QByteArray piece = input.read(kCopyPiece);
        if (piece.isEmpty() && input.error() != QFileDevice::NoError) {
            readable.noteReadFailure();
            throw RecordFileError(
                QStringLiteral("ﾌｧｲﾙ '%1' を読めません: %2").arg(source, readable.cause()));
        }
        output.write(piece);
    }
    output.commit();
}

} // namespace rova::formats
