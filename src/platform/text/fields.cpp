/*
 * Reads and writes typed fields at byte offsets in a record; every path calls checkRange before
 * touching memory, so a field outside the record throws instead of being read or written. Integers
 * and IEEE floats go through Qt's endian helpers, the floats moving their bits through same-size
 * unsigned integers. Microsoft Binary Format values are only read, rebuilt into IEEE bits by
 * moving the sign bit and rebasing the exponent. Text fields are fixed-width CP932 slots padded
 * with zero bytes; readers stop at the first zero, writers clear what the text leaves.
 */
#include "platform/text/fields.h"

#include "platform/text/cp932.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rova::text {

void checkRange(qsizetype size, qsizetype offset, qsizetype width)
{
    // Negative values are rejected first; then offset > size - width cannot overflow as offset +
    // width could, and a width larger than the size makes the right side negative and throws.
    if (offset < 0 || width < 0 || offset > size - width)
        throw std::out_of_range("field at offset " + std::to_string(offset) + " of "
            + std::to_string(width) + " bytes lies outside a record of " + std::to_string(size)
            + " bytes");
}

namespace {

template <typename T> T readLittleEndian(QByteArrayView record, qsizetype offset)
{
    checkRange(record.size(), offset, sizeof(T));
    return qFromLittleEndian<T>(record.data() + offset);
}

template <typename T> void writeLittleEndian(QByteArray& record, qsizetype offset, T value)
{
    checkRange(record.size(), offset, sizeof(T));
    qToLittleEndian<T>(value, record.data() + offset);
}

float mbf32ToFloat(std::uint32_t word)
{
    // The exponent sits in the high byte and the sign at bit 23, under IEEE's 8-bit exponent
    // field: MBF exponent 0x81 becomes IEEE 127, so 0x81000000 reads as 1.0. Below 2 the
    // subtraction would wrap under zero, so those read as 0.
    const std::uint32_t exponent = word >> 24;
    if (exponent < 2)
        return 0.0f;
    const std::uint32_t sign = (word >> 23) & 1u;
    const std::uint32_t mantissa = word & 0x7FFFFFu;
    return std::bit_cast<float>((sign << 31) | ((exponent - 2) << 23) | mantissa);
}

double mbf64ToDouble(std::uint64_t word)
{
    // The sign sits at bit 55 above 55 mantissa bits, of which the top 52 are kept. Adding 894
    // rebases the exponent: 0x81 becomes 1023, so 1.0 reads back as 1.0; the largest, 255, gives
    // 1149, inside IEEE's 11 bits.
    const std::uint64_t exponent = word >> 56;
    if (exponent == 0)
        return 0.0;
    const std::uint64_t sign = (word >> 55) & 1u;
    const std::uint64_t mantissa = (word >> 3) & ((std::uint64_t(1) << 52) - 1);
    return std::bit_cast<double>((sign << 63) | ((exponent + 894) << 52) | mantissa);
}

} // namespace

std::int8_t readInt8(QByteArrayView record, qsizetype offset)
{
    return std::int8_t(readUInt8(record, offset));
}

std::uint8_t readUInt8(QByteArrayView record, qsizetype offset)
{
    checkRange(record.size(), offset, 1);
    return std::uint8_t(record[offset]);
}

std::int16_t readInt16(QByteArrayView record, qsizetype offset)
{
    return readLittleEndian<std::int16_t>(record, offset);
}

std::uint16_t readUInt16(QByteArrayView record, qsizetype offset)
{
    return readLittleEndian<std::uint16_t>(record, offset);
}

std::int32_t readInt32(QByteArrayView record, qsizetype offset)
{
    return readLittleEndian<std::int32_t>(record, offset);
}

std::uint32_t readUInt32(QByteArrayView record, qsizetype offset)
{
    return readLittleEndian<std::uint32_t>(record, offset);
}

std::int64_t readInt64(QByteArrayView record, qsizetype offset)
{
    return readLittleEndian<std::int64_t>(record, offset);
}

float readFloat32(QByteArrayView record, qsizetype offset)
{
    // The stored bits are taken as an IEEE single as they are; no conversion happens.
    return std::bit_cast<float>(readUInt32(record, offset));
}

double readFloat64(QByteArrayView record, qsizetype offset)
{
    return std::bit_cast<double>(readLittleEndian<std::uint64_t>(record, offset));
}

std::int16_t readInt16BigEndian(QByteArrayView record, qsizetype offset)
{
    checkRange(record.size(), offset, 2);
    // Checked here because this path does not go through readLittleEndian.
    return qFromBigEndian<std::int16_t>(record.data() + offset);
}

float readMbf32(QByteArrayView record, qsizetype offset)
{
    return mbf32ToFloat(readUInt32(record, offset));
}

double readMbf64(QByteArrayView record, qsizetype offset)
{
    return mbf64ToDouble(readLittleEndian<std::uint64_t>(record, offset));
}

double readMbf64BigEndian(QByteArrayView record, qsizetype offset)
{
    checkRange(record.size(), offset, 8);
    return mbf64ToDouble(qFromBigEndian<std::uint64_t>(record.data() + offset));
}

void writeInt8(QByteArray& record, qsizetype offset, std::int8_t value)
{
    writeUInt8(record, offset, std::uint8_t(value));
}

void writeUInt8(QByteArray& record, qsizetype offset, std::uint8_t value)
{
    checkRange(record.size(), offset, 1);
    record[offset] = char(value);
}

void writeInt16(QByteArray& record, qsizetype offset, std::int16_t value)
{
    writeLittleEndian(record, offset, value);
}

void writeUInt16(QByteArray& record, qsizetype offset, std::uint16_t value)
{
    writeLittleEndian(record, offset, value);
}

void writeInt32(QByteArray& record, qsizetype offset, std::int32_t value)
{
    writeLittleEndian(record, offset, value);
}

void writeUInt32(QByteArray& record, qsizetype offset, std::uint32_t value)
{
    writeLittleEndian(record, offset, value);
}

void writeInt64(QByteArray& record, qsizetype offset, std::int64_t value)
{
    writeLittleEndian(record, offset, value);
}

void writeFloat32(QByteArray& record, qsizetype offset, float value)
{
    writeLittleEndian(record, offset, std::bit_cast<std::uint32_t>(value));
}

void writeFloat64(QByteArray& record, qsizetype offset, double value)
{
    writeLittleEndian(record, offset, std::bit_cast<std::uint64_t>(value));
}

QByteArrayView textBytesView(QByteArrayView record, qsizetype offset, qsizetype width)
{
    checkRange(record.size(), offset, width);
    const char* begin = record.data() + offset;
    // The field ends at its first zero byte or at its full width; a field of zeros gives an empty
    // view, and a full field has no terminator.
    const void* zero = std::memchr(begin, 0, std::size_t(width));
    const qsizetype length = zero ? static_cast<const char*>(zero) - begin : width;
    return QByteArrayView(begin, length);
}

QByteArray readTextBytes(QByteArrayView record, qsizetype offset, qsizetype width)
{
    return textBytesView(record, offset, width).toByteArray();
}

QString readText(QByteArrayView record, qsizetype offset, qsizetype width)
{
    // Only the bytes before the first zero are decoded, so the padding never shows in the text.
    return fromCp932(textBytesView(record, offset, width));
}

void writeTextBytes(QByteArray& record, qsizetype offset, qsizetype width, QByteArrayView bytes)
{
    checkRange(record.size(), offset, width);
    // Longer input is cut at the width; memcpy is skipped for an empty source, whose data pointer
    // may be null.
    const qsizetype length = std::min(width, bytes.size());
    char* field = record.data() + offset;
    if (length > 0)
        std::memcpy(field, bytes.data(), std::size_t(length));
    std::memset(field + length, 0, std::size_t(width - length));
}

void writeText(QByteArray& record, qsizetype offset, qsizetype width, QStringView text)
{
    checkRange(record.size(), offset, width);
    char* field = record.data() + offset;
    const qsizetype length = writeCp932(text, field, width);
    // Clearing the remaining width - length bytes keeps earlier, longer content from surviving
    // after the new text.
    std::memset(field + length, 0, std::size_t(width - length));
}

void writeZeroTerminatedText(
    QByteArray& record, qsizetype offset, qsizetype width, QStringView text)
{
    checkRange(record.size(), offset, width);
    // A zero-width slot cannot hold even the terminator, so nothing is written; width - 1 below
    // would otherwise be -1.
    if (width == 0)
        return;
    // The text gets width - 1 bytes and the last byte is always set to zero, so the slot stays
    // terminated even when the text fills it: a width of 8 holds at most 7 text bytes.
    writeText(record, offset, width - 1, text);
    record[offset + width - 1] = '\0';
}

} // namespace rova::text
