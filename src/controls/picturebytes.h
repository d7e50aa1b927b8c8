#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace rova::controls {

/// The bytes of the picture file `path`; throws (with the message shown to the user) when it
/// is no regular file, is larger than any picture file (256 MiB) or cannot be read.
QByteArray PictureFileBytes(const QString& path);

/// The picture of file `path` read as `format` ("JPG", "BMP"); throws (with the message
/// shown to the user) when it cannot be read.
QImage ReadPicture(const QString& path, const char* format);

/// The picture as JPEG bytes, at the codec's default quality: how every stored picture is
/// kept. Throws when it cannot be written or comes out larger than model::kMaxPictureBytes.
QByteArray JpegBytes(const QImage& picture);

/// The bytes of the JPEG file `path` as they are; throws when the file cannot be read, is
/// larger than model::kMaxPictureBytes or holds no JPEG picture.
QByteArray JpegFileBytes(const QString& path);

} // namespace rova::controls
