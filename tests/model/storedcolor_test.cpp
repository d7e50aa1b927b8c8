/*
 * Tests StoredColor's conversions. A plain value packs red in the low byte, then green, then blue.
 * A value with the high bit set picks an entry from a fixed system-colour table. Registry bytes
 * are four little-endian bytes, with a fallback for any other length.
 */
#include "model/storedcolor.h"

#include <gtest/gtest.h>

using rova::model::StoredColor;

TEST(StoredColor, PlainValuesAreBlueGreenRed)
{
    // Red is the low byte: 0x123456 gives red 0x56, green 0x34 and blue 0x12, and fromQColor packs
    // them back.
    EXPECT_EQ(StoredColor::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(StoredColor::toQColor(StoredColor::clTeal), QColor(0, 128, 128));
    EXPECT_EQ(StoredColor::toQColor(0x123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(StoredColor::fromQColor(QColor(0x56, 0x34, 0x12)), 0x123456);
    EXPECT_EQ(StoredColor::fromQColor(StoredColor::toQColor(StoredColor::clYellow)),
        StoredColor::clYellow);
}

TEST(StoredColor, SystemColorsComeFromTheFixedTable)
{
    // The high bit marks a system colour with its index in the low byte, as in 0x80000008. An
    // index the table lacks, such as 0xFF, gives black.
    EXPECT_TRUE(StoredColor::isSystemColor(StoredColor::clWindowText));
    EXPECT_FALSE(StoredColor::isSystemColor(StoredColor::clWhite));
    EXPECT_EQ(StoredColor::clWindowText, std::int32_t(0x80000008));
    EXPECT_EQ(StoredColor::toQColor(StoredColor::clWindowText), QColor(0, 0, 0));
    EXPECT_EQ(StoredColor::toQColor(StoredColor::clWindow), QColor(255, 255, 255));
    EXPECT_EQ(StoredColor::toQColor(StoredColor::clBtnFace), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(StoredColor::toQColor(std::int32_t(0x800000FF)), QColor(0, 0, 0)); // unknown index
}

TEST(StoredColor, RegistryBytesAreFourLittleEndianBytes)
{
    // fromBytes returns the fallback for any length other than four, whether three bytes or none.
    EXPECT_EQ(StoredColor::toBytes(StoredColor::clMaroon), QByteArray("\x80\0\0\0", 4));
    EXPECT_EQ(StoredColor::toBytes(StoredColor::clWindow), QByteArray("\x05\0\0\x80", 4));
    EXPECT_EQ(StoredColor::fromBytes(QByteArray("\x05\0\0\x80", 4), 0), StoredColor::clWindow);
    EXPECT_EQ(StoredColor::fromBytes(QByteArray("\x05\0\0", 3), 7), 7);
    EXPECT_EQ(StoredColor::fromBytes({}, 7), 7);
}
