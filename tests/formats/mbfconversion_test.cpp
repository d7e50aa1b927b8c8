/*
 * Checks the in-place conversion of Microsoft Binary Format singles and doubles to IEEE. It also
 * checks MbfToIeee, which reverses a field stored high byte first and then converts four- and
 * eight-byte fields. Each case reads the converted bytes back with the platform's little-endian
 * field readers.
 */
#include "formats/mbfconversion.h"

#include "platform/text/fields.h"

#include <gtest/gtest.h>

#include "platform/text/bytes.h"

using namespace rova::formats;
using rova::test::bytes;

TEST(MbfConversion, ConvertsSinglesInPlace)
{
    struct Case {
        QByteArray mbf;
        float value;
    };
    // Each case pairs MBF bytes, low byte first, with the float expected after conversion. The
    // last two cases show that a zero last byte gives 0.0 whatever the other three bytes hold.
    const Case cases[] = {
        {bytes({0x00, 0x00, 0x00, 0x81}), 1.0f},
        {bytes({0x00, 0x00, 0x80, 0x81}), -1.0f},
        {bytes({0x00, 0x00, 0x20, 0x84}), 10.0f},
        {bytes({0x00, 0x00, 0x00, 0x01}), 0.0f},
        {bytes({0xFF, 0xFF, 0xFF, 0x00}), 0.0f},
    };
    for (const Case& c : cases) {
        // The conversion works on a copy, so c.mbf stays as it was and can be printed in hex when
        // a case fails.
        QByteArray field = c.mbf;
        MbfSingleToIeee(std::span<char, 4>(field.data(), 4));
        EXPECT_EQ(rova::text::readFloat32(field, 0), c.value) << c.mbf.toHex().constData();
    }
}

TEST(MbfConversion, ConvertsDoublesInPlace)
{
    QByteArray field = bytes({0, 0, 0, 0, 0, 0, 0x20, 0x84}); // 10.0
    MbfDoubleToIeee(std::span<char, 8>(field.data(), 8));
    EXPECT_EQ(rova::text::readFloat64(field, 0), 10.0);
    // As with singles, a zero last byte gives 0.0 even when all seven other bytes are 0xFF.
    QByteArray zero = bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00});
    MbfDoubleToIeee(std::span<char, 8>(zero.data(), 8));
    EXPECT_EQ(rova::text::readFloat64(zero, 0), 0.0);
}

TEST(MbfConversion, ReversesFieldsStoredHighByteFirst)
{
    QByteArray year = bytes({0x07, 0xD0});
    // A two-byte field is only reversed, not converted, and the call returns 0.
    EXPECT_EQ(MbfToIeee(std::span<char>(year.data(), 2)), 0);
    EXPECT_EQ(rova::text::readInt16(year, 0), 2000);

    QByteArray real = bytes({0x84, 0x20, 0, 0, 0, 0, 0, 0}); // 10.0 high byte first
    // Eight and four bytes are reversed into MBF order and then converted, matching the in-place
    // cases above.
    EXPECT_EQ(MbfToIeee(std::span<char>(real.data(), 8)), 0);
    EXPECT_EQ(rova::text::readFloat64(real, 0), 10.0);

    QByteArray single = bytes({0x81, 0, 0, 0});
    EXPECT_EQ(MbfToIeee(std::span<char>(single.data(), 4)), 0);
    EXPECT_EQ(rova::text::readFloat32(single, 0), 1.0f);

    QByteArray odd = bytes({1, 2, 3});
    // A width of 3 has no conversion and returns 1, yet the bytes are still reversed.
    EXPECT_EQ(MbfToIeee(std::span<char>(odd.data(), 3)), 1);
    EXPECT_EQ(odd, bytes({3, 2, 1}));
}
