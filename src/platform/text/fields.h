#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>

/// Reading and writing the fields of fixed-size byte records (estimate files, layout files,
/// settings files). Integers and IEEE numbers are little-endian; texts are CP932. Every access
/// is bounds-checked: a field that does not lie inside the record throws std::out_of_range.
namespace rova::text {

/// Throws std::out_of_range unless `width` bytes at `offset` lie inside a record of `size`
/// bytes; the check every access below makes, for codecs that check a whole record at once.
void checkRange(qsizetype size, qsizetype offset, qsizetype width);

std::int8_t readInt8(QByteArrayView record, qsizetype offset);
std::uint8_t readUInt8(QByteArrayView record, qsizetype offset);
std::int16_t readInt16(QByteArrayView record, qsizetype offset);
std::uint16_t readUInt16(QByteArrayView record, qsizetype offset);
std::int32_t readInt32(QByteArrayView record, qsizetype offset);
std::uint32_t readUInt32(QByteArrayView record, qsizetype offset);
std::int64_t readInt64(QByteArrayView record, qsizetype offset);
float readFloat32(QByteArrayView record, qsizetype offset);
double readFloat64(QByteArrayView record, qsizetype offset);

/// A signed 16-bit integer stored high byte first (the DOS generation's header records).
std::int16_t readInt16BigEndian(QByteArrayView record, qsizetype offset);
/// A Microsoft Binary Format single stored low byte first; 0 for exponents below 2.
float readMbf32(QByteArrayView record, qsizetype offset);
/// A Microsoft Binary Format double stored low byte first; 0 for a zero exponent. The three
/// lowest mantissa bits do not fit an IEEE double and are dropped.
double readMbf64(QByteArrayView record, qsizetype offset);
/// A Microsoft Binary Format double stored high byte first.
double readMbf64BigEndian(QByteArrayView record, qsizetype offset);

void writeInt8(QByteArray& record, qsizetype offset, std::int8_t value);
void writeUInt8(QByteArray& record, qsizetype offset, std::uint8_t value);
void writeInt16(QByteArray& record, qsizetype offset, std::int16_t value);
void writeUInt16(QByteArray& record, qsizetype offset, std::uint16_t value);
void writeInt32(QByteArray& record, qsizetype offset, std::int32_t value);
void writeUInt32(QByteArray& record, qsizetype offset, std::uint32_t value);
void writeInt64(QByteArray& record, qsizetype offset, std::int64_t value);
void writeFloat32(QByteArray& record, qsizetype offset, float value);
void writeFloat64(QByteArray& record, qsizetype offset, double value);

/// The raw bytes of a text field of `width` bytes up to its first zero byte.
QByteArray readTextBytes(QByteArrayView record, qsizetype offset, qsizetype width);
/// The same bytes as a view into `record`.
QByteArrayView textBytesView(QByteArrayView record, qsizetype offset, qsizetype width);
/// A text field of `width` bytes: the CP932 bytes up to the first zero byte, decoded without
/// loss (a double-byte character cut at the end of the field keeps its lead byte as an escape,
/// see fromCp932).
QString readText(QByteArrayView record, qsizetype offset, qsizetype width);

/// Writes raw bytes into a field of `width` bytes: cut at the width, the rest zero-filled.
void writeTextBytes(QByteArray& record, qsizetype offset, qsizetype width, QByteArrayView bytes);
/// Writes `text` as CP932 into a field of `width` bytes: cut after the width-th byte (also
/// inside a double-byte character, as the formats demand), the rest zero-filled. A text that
/// fills the field has no terminator.
void writeText(QByteArray& record, qsizetype offset, qsizetype width, QStringView text);
/// Writes `text` as a zero-terminated text into a slot of `width` bytes: at most width - 1
/// bytes of text, the rest zero-filled.
void writeZeroTerminatedText(
    QByteArray& record, qsizetype offset, qsizetype width, QStringView text);

} // namespace rova::text
