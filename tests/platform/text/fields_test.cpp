/*
 * Tests the record field readers and writers: integers and floats stored little-endian at a byte
 * offset, CP932 text fields cut to their width and zero-filled, and Microsoft Binary Format reals.
 * Every call names its offset, and a field that would reach outside the record throws
 * std::out_of_range without changing the record.
 */
#include "platform/text/fields.h"

#include <gtest/gtest.h>

#include "bytes.h"

#include <limits>
#include <stdexcept>

using namespace rova::text;
using rova::test::bytes;

TEST(Fields, WritesLittleEndianLayouts)
{
    // Filled with 0xAA so any byte a writer skips or overruns shows up; the last two bytes must
    // stay 0xAA.
    QByteArray record(32, '\xAA');
    writeInt8(record, 0, -2);
    writeUInt8(record, 1, 200);
    writeInt16(record, 2, -2);
    writeUInt16(record, 4, 0x1234);
    // Little-endian: 0x01020304 is stored as 04 03 02 01, and -2 in each width as FE followed by
    // FF bytes.
    writeInt32(record, 6, 0x01020304);
    writeInt64(record, 10, -2);
    // As IEEE values, 1.0 as a double ends in F0 3F and -2.0f as a float ends in C0, with zeros
    // below.
    writeFloat64(record, 18, 1.0);
    writeFloat32(record, 26, -2.0f);
    EXPECT_EQ(record.left(18),
        bytes({0xFE, 0xC8, 0xFE, 0xFF, 0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF,
            0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(record.mid(18, 8), bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    EXPECT_EQ(record.mid(26, 4), bytes({0, 0, 0, 0xC0}));
    EXPECT_EQ(record.mid(30), bytes({0xAA, 0xAA}));
}

TEST(Fields, ReadsWhatWasWritten)
{
    // Each value sits at its type's limit or needs the full width, so a read of the wrong width or
    // signedness would not give it back.
    QByteArray record(40, '\0');
    writeInt8(record, 0, -128);
    writeUInt8(record, 1, 255);
    writeInt16(record, 2, std::numeric_limits<std::int16_t>::min());
    writeUInt16(record, 4, 65535);
    writeInt32(record, 6, -123456789);
    writeUInt32(record, 10, 4000000000u);
    writeInt64(record, 14, std::numeric_limits<std::int64_t>::min() + 5);
    writeFloat32(record, 22, 1.5f);
    writeFloat64(record, 26, 45000.25);
    EXPECT_EQ(readInt8(record, 0), -128);
    EXPECT_EQ(readUInt8(record, 1), 255);
    EXPECT_EQ(readInt16(record, 2), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(readUInt16(record, 4), 65535);
    EXPECT_EQ(readInt32(record, 6), -123456789);
    EXPECT_EQ(readUInt32(record, 10), 4000000000u);
    EXPECT_EQ(readInt64(record, 14), std::numeric_limits<std::int64_t>::min() + 5);
    EXPECT_EQ(readFloat32(record, 22), 1.5f);
    EXPECT_EQ(readFloat64(record, 26), 45000.25);
}

TEST(Fields, RefusesFieldsOutsideTheRecord)
{
    QByteArray record(8, '\0');
    // Offset 5 plus 4 bytes passes the end of the 8-byte record; readFloat64 at offset 1 runs one
    // byte past it.
    EXPECT_THROW(readInt32(record, 5), std::out_of_range);
    EXPECT_THROW(readInt8(record, -1), std::out_of_range);
    EXPECT_THROW(readFloat64(record, 1), std::out_of_range);
    EXPECT_THROW(writeInt16(record, 7, 1), std::out_of_range);
    EXPECT_THROW(writeText(record, 4, 5, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(readText(record, 0, 9), std::out_of_range);
    EXPECT_NO_THROW(readFloat64(record, 0));
    // A field of length 0 at the very end is in range.
    EXPECT_NO_THROW(readText(record, 8, 0));
    // The failed writes left the record as it was.
    EXPECT_EQ(record, QByteArray(8, '\0'));
}

TEST(Fields, TextFieldsAreCutAndZeroFilled)
{
    QByteArray record(12, '\xAA');
    // Five bytes hold A, B and 見 (8C A9) with one to spare, so only the lead byte 0x90 of 積 is
    // written.
    writeText(record, 0, 5, QStringLiteral("AB見積")); // cut inside 積
    EXPECT_EQ(record.left(5), bytes({'A', 'B', 0x8C, 0xA9, 0x90}));
    // The cut lead byte is kept (as its escape), so writing the text back gives the same bytes.
    EXPECT_EQ(readText(record, 0, 5), QStringLiteral("AB見\u2890"));
    writeText(record, 5, 4, QStringLiteral("ｺｰ"));
    // The unused bytes of the field are filled with zero.
    EXPECT_EQ(record.mid(5, 4), bytes({0xBA, 0xB0, 0, 0}));
    EXPECT_EQ(readText(record, 5, 4), QStringLiteral("ｺｰ"));
    // The terminator takes one of the 3 bytes, so only "ab" fits.
    writeZeroTerminatedText(record, 9, 3, QStringLiteral("abc"));
    EXPECT_EQ(record.mid(9), bytes({'a', 'b', 0}));
    // readTextBytes stops at the first zero byte.
    EXPECT_EQ(readTextBytes(bytes({'x', 0, 'y'}), 0, 3), QByteArray("x"));
}

TEST(Fields, DecodesMicrosoftBinaryFormat)
{
    // MBF keeps the exponent (bias 129) in the top byte and the sign in the next bit.
    EXPECT_EQ(readMbf32(bytes({0, 0, 0, 0x81}), 0), 1.0f);
    EXPECT_EQ(readMbf32(bytes({0, 0, 0x80, 0x81}), 0), -1.0f);
    // 0x82 is one above the exponent of 1.0, giving 2, and 0x40 in the top mantissa byte adds a
    // half: 2 × 1.5 = 3.
    EXPECT_EQ(readMbf32(bytes({0, 0, 0x40, 0x82}), 0), 3.0f);
    EXPECT_EQ(readMbf32(bytes({0xFF, 0xFF, 0x7F, 0x01}), 0), 0.0f);
    EXPECT_EQ(readMbf64(bytes({0, 0, 0, 0, 0, 0, 0x20, 0x84}), 0), 10.0);
    EXPECT_EQ(readMbf64(bytes({0, 0, 0, 0, 0, 0, 0xA0, 0x84}), 0), -10.0);
    // An exponent byte of 0 gives 0 whatever the mantissa holds.
    EXPECT_EQ(readMbf64(bytes({0xFF, 0, 0, 0, 0, 0, 0, 0x00}), 0), 0.0);
    // The big-endian reader takes the exponent from the first byte instead of the last.
    EXPECT_EQ(readMbf64BigEndian(bytes({0x84, 0x20, 0, 0, 0, 0, 0, 0}), 0), 10.0);
    EXPECT_EQ(readInt16BigEndian(bytes({0x01, 0x02}), 0), 0x0102);
}
