// Decoding of the 193-byte records of .vrp layouts: float32 millimetres become tenths of a
// millimetre half away from zero.
#include "formats/layoutdateformats.h"
#include "formats/reportlayoutdecoder.h"
#include "layoutrecordbuilder.h"

#include <gtest/gtest.h>

using namespace rova::formats;
using rova::formats::test::oldRecord;
using namespace Qt::StringLiterals;

namespace {

// Builds one kind-0 page set-up record with every field filled. The version goes at offset 139.
// The label tests pass 199 or 200 here to switch how item-label flags are read. Lengths are
// float32 millimetres and rows are 16-bit counts.
QByteArray pageSetup(int version)
{
    // Starts from an all-zero kind-0 record, so any offset not written below reads as zero.
    auto r = oldRecord(0);
    // Worked lengths: 250.0 mm at offset 3 becomes 2500 tenths. 0.25 mm becomes 2.5 tenths and
    // rounds to 3, and -0.25 mm rounds to -3. At 36, 7.5 mm becomes 75. At 40, 80 mm becomes 800.
    // At 44, 20.25 mm becomes 202.5 and rounds to 203. The three texts start 30 bytes apart.
    r.i16(1, 5)
        .f32(3, 250.0f)
        .f32(7, 300.0f)
        .f32(11, 0.25f)
        .f32(15, -0.25f)
        .i16(19, 2)
        .i16(21, 1)
        .i16(23, 2)
        .u8(26, 1)
        .u8(27, 1)
        .u8(28, 1)
        .u8(29, 1)
        .u8(30, 1)
        .u8(31, 1)
        .i16(32, 0)
        .i16(34, 40)
        .f32(36, 7.5f)
        .f32(40, 80.0f)
        .f32(44, 20.25f)
        .text(48, u"次頁へ"_s)
        .text(78, u"合計"_s)
        .text(108, u"前頁より"_s)
        .u8(138, '3')
        .i16(139, version)
        .u8(177, '2')
        .text(178, u"明細"_s);
    // Returns the raw record so callers can concatenate it with other records into one stream.
    return r.bytes();
}

} // namespace

TEST(OldReportLayoutDecoder, PageSetupLengthsAreRoundedTenthsOfAMillimetre)
{
    // A stream holding one page set-up record gives a layout whose pageSetup is set, so the
    // dereference holds.
    const LayoutPageSetup p = *decodeOldReportLayout(pageSetup(201)).pageSetup;
    EXPECT_EQ(p.paperCode, 5);
    EXPECT_EQ(p.customWidth, 2500);
    EXPECT_EQ(p.customLength, 3000);
    EXPECT_EQ(p.leftMargin, 3) << "0.25 mm is 2.5 tenths, rounded away from zero";
    EXPECT_EQ(p.topMargin, -3);
    // The three 16-bit values at offsets 19, 21 and 23, in that order.
    EXPECT_EQ(p.numbering, (LayoutPageNumbering{2, 1, 2}));
    EXPECT_EQ(p.unitPriceSuppression, 1);
    // The five flag bytes at offsets 27 to 31 are each 1. Byte 26 is read separately as
    // unitPriceSuppression.
    EXPECT_TRUE(p.trimDecimals && p.splitDecimals && p.blankZeroQuantities && p.blankZeroPrices
        && p.zeroSuppression);
    EXPECT_EQ(p.firstPageRows, 0);
    EXPECT_EQ(p.followingPageRows, 40);
    // The single float at offset 36 fills both patterns of band index 1.
    EXPECT_EQ(p.bandHeights[1], (std::array<int, 2>{75, 75})) << "7.5 mm, both patterns";
    // Offset 40 fills pattern 1 of band index 0 and offset 44 fills pattern 2. The 203 is 20.25 mm
    // rounded half away from zero.
    EXPECT_EQ(p.bandHeights[0], (std::array<int, 2>{800, 203}));
    // Bands 2 and 3 have no float in this record, so both patterns read as 0.
    EXPECT_EQ(p.bandHeights[2], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.bandHeights[3], (std::array<int, 2>{0, 0}));
    EXPECT_EQ(p.carryForwardText, u"次頁へ"_s);
    EXPECT_EQ(p.totalText, u"合計"_s);
    EXPECT_EQ(p.broughtForwardText, u"前頁より"_s);
    EXPECT_EQ(p.reportKind, '3');
    EXPECT_EQ(p.formatVersion, 201);
    EXPECT_EQ(p.titleSource, '2');
    EXPECT_EQ(p.followingTitle, u"明細"_s);
    // With no date style set, after() must return the default formats unchanged.
    EXPECT_FALSE(p.dateStyle);
    EXPECT_EQ(LayoutDateFormats().after(p), LayoutDateFormats()) << "no date style in .vrp";
}

// A damaged float length (10^30 mm) is read as the longest a layout holds, as the 225-byte
// records hold it: the report's pixel arithmetic stays in range.
TEST(OldReportLayoutDecoder, LengthsAreClampedToTheLongestPaper)
{
    auto page = oldRecord(0);
    // Paper code 10 at offset 1. ±1e30 mm at offsets 3 and 7 is far beyond any real length. 6553.5
    // mm at 36 is exactly 65535 tenths, which is within range and kept as is. 1e30 at 40 clamps.
    page.i16(1, 10).f32(3, 1e30f).f32(7, -1e30f).f32(36, 6553.5f).f32(40, 1e30f);
    auto shapes = oldRecord(4);
    // One shape slot: band 1 at byte 1 and pattern 1 at byte 7. Its left, top, width and height
    // are floats at 13, 37, 61 and 85, each field 24 bytes after the previous one. The height of
    // 3.0 mm becomes 30.
    shapes.u8(1, 1).u8(7, 1).f32(13, -1e30f).f32(37, 1e30f).f32(61, 1e30f).f32(85, 3.0f);
    // Records are decoded one after another from the concatenated bytes.
    const ReportLayout layout = decodeOldReportLayout(page.bytes() + shapes.bytes());
    const LayoutPageSetup& p = *layout.pageSetup;
    EXPECT_EQ(p.customWidth, kMaxLayoutLength);
    EXPECT_EQ(p.customLength, -kMaxLayoutLength);
    // 65535 is not clamped: it is the largest value that still counts as an undamaged length.
    EXPECT_EQ(p.bandHeights[1][0], 65535) << "the longest a layout holds, read as it is";
    EXPECT_EQ(p.bandHeights[0][0], kMaxLayoutLength);
    ASSERT_EQ(layout.shapes.size(), 1u);
    EXPECT_EQ(layout.shapes[0].place,
        (LayoutPlace{1, 1, -kMaxLayoutLength, kMaxLayoutLength, kMaxLayoutLength, 30, 0}));
}

TEST(OldReportLayoutDecoder, ItemLabelsBeforeVersion200TakeTheirFlagsFromTheCode)
{
    auto labels = oldRecord(7);
    // Slot 0 of an item-label record: band 2 at byte 1 and pattern 1 at byte 4. Its floats at 7,
    // 19, 31 and 43 become 100, 10, 300 and 45 tenths. The code is 13 at byte 55. The font size is
    // 10 at 157 and the font byte at 169 is 1. The place's last field is 3 at 172.
    labels.u8(1, 2)
        .u8(4, 1)
        .f32(7, 10.0f)
        .f32(19, 1.0f)
        .f32(31, 30.0f)
        .f32(43, 4.5f)
        .u8(55, 13)
        .u8(58, 1)
        .text(61, u"ＭＳ 明朝"_s)
        .i32(157, 10)
        .u8(169, 1)
        .i16(172, 3);
    // Slot 1 sits one byte along from slot 0: band at 2, pattern at 5, and code 26 at 56.
    labels.u8(2, 2).u8(5, 1).u8(56, 26);
    labels.u8(178, 1).u8(181, 0).u8(184, 0).u8(187, 5).u8(190, 0); // flags of version 200 on
    // Version 199 in the preceding page set-up makes the decoder ignore the flag bytes written at
    // 178 to 190 and derive the flags from each label's code.
    const ReportLayout old = decodeOldReportLayout(pageSetup(199) + labels.bytes());
    ASSERT_EQ(old.itemLabels.size(), 2u);
    const LayoutItemLabel& amount = old.itemLabels[0];
    EXPECT_EQ(amount.place, (LayoutPlace{2, 1, 100, 10, 300, 45, 3}));
    EXPECT_EQ(amount.code, 13);
    EXPECT_EQ(amount.font, (LayoutFont{u"ＭＳ 明朝"_s, 10, 1, std::nullopt}));
    // Code 13 gives yen, comma and wordWrap. It leaves autoSize off and spacing at 0, whatever the
    // flag bytes hold.
    EXPECT_TRUE(amount.yen && amount.comma && amount.wordWrap);
    EXPECT_FALSE(amount.autoSize);
    EXPECT_EQ(amount.characterSpacing, 0);
    EXPECT_FALSE(old.itemLabels[1].yen || old.itemLabels[1].comma) << "code 26 is a name";

    // The same label bytes after a version-200 page set-up are read from their flag bytes instead.
    // Byte 178 is 1, so autoSize is on. Bytes 181, 184 and 190 are 0. Byte 187 gives a spacing of
    // 5.
    const ReportLayout flagged = decodeOldReportLayout(pageSetup(200) + labels.bytes());
    const LayoutItemLabel& own = flagged.itemLabels[0];
    EXPECT_TRUE(own.autoSize);
    EXPECT_FALSE(own.yen || own.comma || own.wordWrap);
    EXPECT_EQ(own.characterSpacing, 5);

    // Labels follow the page set-up read before them; the last page set-up is the layout's.
    const ReportLayout both = decodeOldReportLayout(
        pageSetup(199) + labels.bytes() + pageSetup(200) + labels.bytes());
    ASSERT_EQ(both.itemLabels.size(), 4u);
    EXPECT_TRUE(both.itemLabels[0].yen && !both.itemLabels[0].autoSize);
    EXPECT_TRUE(both.itemLabels[2].autoSize && !both.itemLabels[2].yen);
    EXPECT_EQ(both.pageSetup->formatVersion, 200);
}

TEST(OldReportLayoutDecoder, ShapesPicturesFreeLabelsAndGridsReadAtTheirOffsets)
{
    auto shapes = oldRecord(4);
    // Shape slot 0: brush colour at 109, byte 133, pen colour at 139, byte 163, pen width at 169,
    // shape kind at 175, and the place's last field at 181.
    shapes.u8(1, 1)
        .u8(7, 2)
        .f32(13, 1.0f)
        .f32(37, 2.0f)
        .f32(61, 3.0f)
        .f32(85, 4.0f)
        .i32(109, 0xFF)
        .u8(133, 1)
        .i32(139, 0xFF00)
        .u8(163, 2)
        .u8(169, 3)
        .u8(175, 5)
        .i16(181, 8);
    auto pictures = oldRecord(5);
    // Picture slot 0: band 3 and pattern 1. Its floats start 12 bytes apart. The file name is at
    // 55, the bytes at 151 and 154 are set, and the place's last field is at 157.
    pictures.u8(1, 3)
        .u8(4, 1)
        .f32(7, 1.0f)
        .f32(19, 2.0f)
        .f32(31, 3.0f)
        .f32(43, 4.0f)
        .text(55, u"logo"_s)
        .u8(151, 1)
        .u8(154, 1)
        .i16(157, 2);
    auto label = oldRecord(6);
    // A free label holds a single slot. Its band and pattern are at 1 and 2, floats at 3 to 15,
    // caption at 19, byte 147, font name at 148, font size at 180, byte 184, and the place's last
    // field at 185.
    label.u8(1, 1)
        .u8(2, 1)
        .f32(3, 1.0f)
        .f32(7, 2.0f)
        .f32(11, 3.0f)
        .f32(15, 4.0f)
        .text(19, u"件名"_s)
        .u8(147, 2)
        .text(148, u"ＭＳ 明朝"_s)
        .i32(180, 12)
        .u8(184, 2)
        .i16(185, 4);
    auto grids = oldRecord(8);
    // Grid slot 0: band at 1 and pattern at 3. Its floats are 8 bytes apart: 185 mm becomes 1850
    // and 7.5 mm becomes 75. Brush colour is at 37. The left pen's two bytes are 55 and 57, and
    // the columns pen's are 75 and 77. Column count is at 79, row count at 81, the place's last
    // field at 83, and the column positions begin at 87.
    grids.u8(1, 1)
        .u8(3, 1)
        .f32(5, 10.0f)
        .f32(13, 20.0f)
        .f32(21, 185.0f)
        .f32(29, 7.5f)
        .i32(37, 0xFFFFFF)
        .u8(45, 1)
        .u8(55, 2)
        .u8(57, 0)
        .u8(75, 1)
        .u8(77, 2)
        .u8(79, 4)
        .u8(81, 3)
        .i16(83, 6)
        .i16(87, 96)
        .i16(89, 120);
    auto totalOnly = oldRecord(9);
    // A kind-9 record with byte 1 set. It is placed before the page set-up to show that it still
    // marks the layout as totalOnly.
    totalOnly.u8(1, 1);
    const ReportLayout layout = decodeOldReportLayout(totalOnly.bytes() + pageSetup(202)
        + shapes.bytes() + pictures.bytes() + label.bytes() + grids.bytes());
    ASSERT_EQ(layout.shapes.size(), 1u);
    EXPECT_EQ(layout.shapes[0].place, (LayoutPlace{1, 2, 10, 20, 30, 40, 8}));
    EXPECT_EQ(layout.shapes[0].penColour, 0xFF00u);
    EXPECT_EQ(layout.shapes[0].penWidth, 3);
    EXPECT_EQ(layout.shapes[0].shapeKind, 5);
    ASSERT_EQ(layout.pictures.size(), 1u);
    EXPECT_EQ(layout.pictures[0].place, (LayoutPlace{3, 1, 10, 20, 30, 40, 2}));
    EXPECT_EQ(layout.pictures[0].fileName, u"logo"_s);
    ASSERT_EQ(layout.freeLabels.size(), 1u);
    EXPECT_EQ(layout.freeLabels[0].place, (LayoutPlace{1, 1, 10, 20, 30, 40, 4}));
    EXPECT_EQ(layout.freeLabels[0].caption, u"件名"_s);
    EXPECT_EQ(layout.freeLabels[0].font, (LayoutFont{u"ＭＳ 明朝"_s, 12, 2, std::nullopt}));
    ASSERT_EQ(layout.ruledGrids.size(), 1u);
    const LayoutRuledGrid& g = layout.ruledGrids[0];
    EXPECT_EQ(g.place, (LayoutPlace{1, 1, 100, 200, 1850, 75, 6}));
    EXPECT_EQ(g.lines.left, (LayoutPen{2, 0}));
    EXPECT_EQ(g.lines.columns, (LayoutPen{1, 2}));
    EXPECT_EQ(g.lines.columnCount, 4);
    EXPECT_EQ(g.lines.rowCount, 3);
    EXPECT_EQ(g.columnPositions[0], 96);
    EXPECT_EQ(g.columnPositions[1], 120);
    EXPECT_TRUE(layout.pageSetup->totalOnly) << "kind 9 before the page set-up still counts";
}
