#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// CP932 (Windows-31J) conversion at the boundary between the program's Unicode texts and the
/// byte texts of the system's files and fixed-width fields. The mapping is glibc iconv's
/// "CP932", read into tables once; every function may be called from any thread.
namespace rova::text {

/// Encodes `text` as CP932 (NEC and IBM extensions included). A character CP932 cannot hold
/// becomes '?'.
QByteArray toCp932(QStringView text);

/// Decodes CP932 bytes. A lead byte cut off at the end is dropped; an invalid byte becomes
/// U+FFFD and decoding goes on with the next byte.
QString fromCp932(QByteArrayView bytes);

/// Writes `text` as CP932 into the `width` bytes at `field`, cut after the width-th byte even
/// inside a double-byte character, as `toCp932` then `cutBytes` would. Returns the bytes
/// written; the rest of the field is left alone.
qsizetype writeCp932(QStringView text, char* field, qsizetype width);

/// The number of CP932 bytes `text` takes.
int cp932Length(QStringView text);

/// The first `n` bytes of `bytes`, cut exactly there even inside a double-byte character, as a
/// fixed field of `n` bytes stores it.
QByteArray cutBytes(const QByteArray& bytes, int n);

/// The text a fixed field of `n` bytes keeps of `text`: cut at `n` bytes, a split double-byte
/// character dropped.
QString cutToBytes(const QString& text, int n);

/// The longest head of `text` that fits in `n` CP932 bytes without splitting a character.
QString cutAtCharBoundary(const QString& text, int n);

/// True when `byte` starts a double-byte CP932 character.
bool isCp932LeadByte(unsigned char byte);

} // namespace rova::text
