#include "controls/picturebytes.h"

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

QByteArray JpegBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG"))
        throw std::runtime_error("the picture cannot be written as JPEG");
    return bytes;
}

QByteArray JpegFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes, "JPG").isNull())
        throw std::runtime_error((u"画像を読み込めません。'"_s + path + u"'"_s).toStdString());
    return bytes;
}

} // namespace rova::controls
