#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// CP932 (Windows-31J) conversion at the boundary between the program's Unicode texts and the
/// byte texts of the system's files and fixed-width fields. The mapping is glibc iconv's
/// "CP932", read into tables once; every function may be called from any thread. Decoding is
/// lossless: bytes that are no valid CP932 and codes CP932 writes differently come through as
/// characters that encode back to exactly those bytes (see Cp932Table), so a text read from a
/// file and written back keeps every byte.
namespace rova::text {

/// Encodes `text` as CP932 (NEC and IBM extensions included). A character CP932 cannot hold
/// becomes '?'; the escapes and selectors decoding makes give their bytes back.
QByteArray toCp932(QStringView text);

/// Decodes CP932 bytes. A byte that starts no character (an invalid byte, a lead byte cut off
/// at the end) becomes its escape, the Braille pattern U+2800 + byte, and decoding goes on
/// with the next byte; a code CP932 writes differently keeps a variation selector after its
/// character. toCp932 gives back exactly `bytes`.
QString fromCp932(QByteArrayView bytes);

/// The offset of the first byte of `bytes` that starts no CP932 character (one that decoding
/// turns into its escape: an invalid byte, a lead byte without a valid trail byte or cut off
/// at the end); -1 when every byte belongs to a character.
qsizetype invalidCp932At(QByteArrayView bytes);

/// Decodes `bytes` as fromCp932 does when every byte belongs to a character; else throws
/// ConvertError "n ﾊﾞｲﾄ目が Shift_JIS の文字ではありません" (n counting from 1 at `offset` bytes
/// before `bytes`: a field gives its place in its record). The imports read the lines of text
/// files with it, so a line of invalid bytes is refused, not stored as escapes.
QString fromCp932Strict(QByteArrayView bytes, qsizetype offset = 0);

/// Writes `text` as CP932 into the `width` bytes at `field`, cut after the width-th byte even
/// inside a double-byte character, as `toCp932` then `cutBytes` would. Returns the bytes
/// written; the rest of the field is left alone.
qsizetype writeCp932(QStringView text, char* field, qsizetype width);

/// The number of CP932 bytes `text` takes.
int cp932Length(QStringView text);

/// The first `n` bytes of `bytes`, cut exactly there even inside a double-byte character, as a
/// fixed field of `n` bytes stores it.
QByteArray cutBytes(const QByteArray& bytes, int n);

/// The text a field of `n` bytes keeps of `text`: as many whole characters as fit in `n`
/// bytes (a double-byte character that would be split is left out), each as CP932 holds it.
QString cutToBytes(const QString& text, int n);

/// The longest head of `text` that fits in `n` CP932 bytes without splitting a character.
QString cutAtCharBoundary(const QString& text, int n);

/// True when `byte` starts a double-byte CP932 character.
bool isCp932LeadByte(unsigned char byte);

} // namespace rova::text
