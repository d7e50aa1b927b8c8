#include "formats/recordfilewriter.h"

#include "formats/recordfileerror.h"

#include <QFile>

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
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw RecordFileError(
            QStringLiteral("ﾌｧｲﾙ '%1' を開けません: %2").arg(source, input.errorString()));
    RecordFileWriter output(target);
    while (!input.atEnd()) {
        const QByteArray piece = input.read(kCopyPiece);
        if (piece.isEmpty() && input.error() != QFileDevice::NoError)
            throw RecordFileError(
                QStringLiteral("ﾌｧｲﾙ '%1' を読めません: %2").arg(source, input.errorString()));
        output.write(piece);
    }
    output.commit();
}

} // namespace rova::formats
