#include "controls/picturebytes.h"

#include "model/picturelimit.h"

#include <QBuffer>
#include <QFile>

#include <stdexcept>

namespace rova::controls {

using namespace Qt::StringLiterals;

QImage ReadPicture(const QString& path, const char* format)
{
    QImage picture(path, format);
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
    checkPictureSize(bytes.size());
    return bytes;
}

QByteArray JpegFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    checkPictureSize(file.size());
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes, "JPG").isNull())
        throw std::runtime_error((u"画像を読み込めません。'"_s + path + u"'"_s).toStdString());
    return bytes;
}

} // namespace rova::controls
