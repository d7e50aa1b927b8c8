/*
 * Reads picture files and produces the JPEG bytes kept for a picture. Failures are reported as
 * std::runtime_error, whose message is the text shown to the user. PictureFileBytes and
 * JpegFileBytes read through os::ReadableFile under the shared 256 MiB file limit. ReadPicture
 * decodes the bytes it reads, while JpegBytes encodes an image, and both JPEG functions check
 * their result against model::kMaxPictureBytes.
 */
#include "controls/picturebytes.h"

#include "model/picturelimit.h"
#include "platform/os/readablefile.h"

#include <QBuffer>

#include <stdexcept>

namespace rova::controls {

using namespace Qt::StringLiterals;

/// Picture files (JPEG, bitmaps) are read up to 256 MiB, what Qt decodes at most by default.
constexpr os::ReadLimit kPictureFileLimit{"画像ﾌｧｲﾙ", qint64(256) * 1024 * 1024};

QByteArray PictureFileBytes(const QString& path)
{
    os::ReadableFile file(path, kPictureFileLimit);
    // readAll gives no value on failure; the reason is then taken from errorText.
    std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        throw std::runtime_error(file.errorText().toStdString());
    return *bytes;
}

QImage ReadPicture(const QString& path, const char* format)
{
    const QImage picture = QImage::fromData(PictureFileBytes(path), format);
    if (picture.isNull())
        throw std::runtime_error((u"画像を読み込めません。'"_s + path + u"'"_s).toStdString());
    return picture;
}

namespace {

/// Refuses a picture of `size` bytes larger than a picture may be.
void checkPictureSize(qint64 size)
{
    if (size > model::kMaxPictureBytes)
        throw std::runtime_error(u"画像が大きすぎます: %1 ﾊﾞｲﾄあります (画像は %2 ﾊﾞｲﾄまで)"_s
                                     .arg(size)
                                     .arg(model::kMaxPictureBytes)
                                     .toStdString());
}

} // namespace

QByteArray JpegBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG"))
        throw std::runtime_error(u"画像をJPEGに変換できません"_s.toStdString());
    // The size check runs on the encoded output, since that size is only known once the image has
    // been saved.
    checkPictureSize(bytes.size());
    return bytes;
}

QByteArray JpegFileBytes(const QString& path)
{
    os::ReadableFile file(path, kPictureFileLimit);
    // The file is opened first so that its size can be checked before any bytes are read; an
    // oversize file is refused without reading it.
    if (!file.open())
        throw std::runtime_error(file.errorText().toStdString());
    checkPictureSize(file.file().size());
    const std::optional<QByteArray> bytes = file.readAll();
    if (!bytes)
        throw std::runtime_error(file.errorText().toStdString());
    // The bytes are decoded only as a check and are returned exactly as read, not re-encoded.
    if (QImage::fromData(*bytes, "JPG").isNull())
        throw std::runtime_error((u"画像を読み込めません。'"_s + path + u"'"_s).toStdString());
    return *bytes;
}

} // namespace rova::controls
