// Decoding of the 225-byte layout records (.rp5, .rp4, .rp2), built byte by byte at the
// documented offsets.
#include "formats/layoutdateformats.h"
#include "formats/reportlayoutdecoder.h"
#include "layoutrecordbuilder.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace rova::formats;
using rova::formats::test::record;
using namespace Qt::StringLiterals;

namespace {

// Decodes a byte stream of 225-byte layout records into one ReportLayout.
ReportLayout decodeOne(const QByteArray& bytes)
{
    return decodeReportLayout(bytes);
}

} // namespace

TEST(ReportLayoutDecoder, PageSetupFieldsComeFromTheirOffsets)
{
    auto r = record(0);
    // Byte 3 is the report kind as a character. Paper code, width and length are already 16-bit
    // tenths of a millimetre, so they read with no conversion.
    r.u8(3, '2').i16(4, 10).i16(6, 2100).i16(8, 2970);
    // Margins at 10, 12, 14 and 16, in the order left, top, right, bottom.
    r.i16(10, 150).i16(12, 120).i16(14, 100).i16(16, 90);
    // Eight heights, 100 to 107. Each pair of offsets is patterns 1 and 2 of one band, with the
    // bands stored in page order 1, 4, 2, 3.
    for (int i = 0; i < 8; ++i)
        r.i16(18 + 2 * i, 100 + i); // band heights in page order 1, 4, 2, 3
    // Byte 34 must be set for the column-heading heights to count. First-page rows are at 35,
    // following rows at 37, and numbering at 41, 43 and 45.
    r.u8(34, 1).i16(35, 30).i16(37, 25).i16(41, 2).i16(43, 1).i16(45, 1);
    // Unit-price suppression is at 48. Bytes 49 to 53 are the five flags, and the 0 at 52 is
    // blankZeroPrices.
    r.u8(48, 2).u8(49, 1).u8(50, 1).u8(51, 1).u8(52, 0).u8(53, 1);
    r.text(54, u"次頁へ繰越"_s).text(84, u"合計"_s).text(114, u"前頁より"_s);
    // Title source at 180, following title at 181, totalOnly at 193.
    r.u8(180, '2').text(181, u"内訳書"_s).u8(193, 1);
    // Bytes 194 to 197 are each band's own-pattern-2 flag. Byte 198 is the date style and 199 the
    // separator.
    r.u8(194, 1).u8(195, 0).u8(196, 1).u8(197, 0).u8(198, 2).u8(199, '.');

    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_TRUE(layout.pageSetup);
    const LayoutPageSetup& p = *layout.pageSetup;
    EXPECT_EQ(p.reportKind, '2');
    EXPECT_EQ(p.paperCode, 10);
    EXPECT_EQ(p.customWidth, 2100);
    EXPECT_EQ(p.customLength, 2970);
    EXPECT_EQ(p.leftMargin, 150);
    EXPECT_EQ(p.topMargin, 120);
    EXPECT_EQ(p.rightMargin, 100);
    EXPECT_EQ(p.bottomMargin, 90);
    EXPECT_EQ(p.bandHeights[0], (std::array<int, 2>{100, 101})); // page header
    EXPECT_EQ(p.bandHeights[3], (std::array<int, 2>{102, 103})); // column heading
    EXPECT_EQ(p.bandHeights[1], (std::array<int, 2>{104, 105})); // detail row
    EXPECT_EQ(p.bandHeights[2], (std::array<int, 2>{106, 107})); // page foot
    EXPECT_EQ(p.firstPageRows, 30);
    EXPECT_EQ(p.followingPageRows, 25);
    EXPECT_EQ(p.numbering, (LayoutPageNumbering{2, 1, 1}));
    EXPECT_EQ(p.unitPriceSuppression, 2);
    EXPECT_TRUE(p.trimDecimals);
    EXPECT_TRUE(p.splitDecimals);
    EXPECT_TRUE(p.blankZeroQuantities);
    EXPECT_FALSE(p.blankZeroPrices);
    EXPECT_TRUE(p.zeroSuppression);
    EXPECT_EQ(p.carryForwardText, u"次頁へ繰越"_s);
    EXPECT_EQ(p.totalText, u"合計"_s);
    EXPECT_EQ(p.broughtForwardText, u"前頁より"_s);
    EXPECT_EQ(p.titleSource, '2');
    EXPECT_EQ(p.followingTitle, u"内訳書"_s);
    EXPECT_TRUE(p.totalOnly);
    EXPECT_EQ(p.ownPattern2, (BandFlags{true, true, false, false})); // bands 1, 2, 3, 4
    EXPECT_EQ(p.dateStyle, 2);
    EXPECT_EQ(p.dateSeparator, u'.');
}

TEST(ReportLayoutDecoder, EmptyBytesOfThePageSetupReadAsTheirDefaults)
{
    auto r = record(0);
    // The heading flag at 34 stays zero, so the heights written at 22 and 24 must be dropped.
    r.i16(22, 80).i16(24, 90); // column heading heights without the heading flag at 34
    const LayoutPageSetup p = *decodeOne(r.bytes()).pageSetup;
    // Zero bytes read as the character defaults '1', '1' and '/', not as zeros.
    EXPECT_EQ(p.reportKind, '1');
    EXPECT_EQ(p.titleSource, '1');
    EXPECT_EQ(p.dateSeparator, u'/');
    EXPECT_EQ(p.bandHeights[3], (std::array<int, 2>{0, 0}));
}

TEST(ReportLayoutDecoder, DateStylesSetTheTwoDateFormats)
{
    struct Case {
        int style;
        char separator;
        const char* full;
        const char* year;
    };
    // Styles 0 to 2 set the year as yyyy, yy and ee with the given separator. Style 3 drops the
    // year, so both formats are mm/dd. Style 7 gives yy/mm/dd for the full format but mm/dd where
    // the year format would be.
    const Case cases[] = {
        {0, '/', "yyyy/mm/dd", "yyyy"},
        {1, '-', "yy-mm-dd", "yy"},
        {2, '.', "ee.mm.dd", "ee"},
        {3, '/', "mm/dd", "mm/dd"},
        {7, '/', "yy/mm/dd", "mm/dd"},
    };
    for (const Case& c : cases) {
        auto r = record(0);
        r.u8(198, c.style).u8(199, c.separator);
        // after() applies the page set-up's date style and separator to default formats.
        const LayoutDateFormats formats
            = LayoutDateFormats().after(*decodeOne(r.bytes()).pageSetup);
        EXPECT_EQ(formats.full, QLatin1String(c.full)) << c.style;
        EXPECT_EQ(formats.year, QLatin1String(c.year)) << c.style;
    }
}

TEST(ReportLayoutDecoder, TitleRecordsKeepTheirTextsAndTheFirstTheRepeatText)
{
    auto estimate = record(1);
    // Texts sit 64 bytes apart at 1, 65 and 129. Byte 193 holds the repeat text.
    estimate.text(1, u"御見積書"_s).text(65, u"下記の通り"_s).text(129, u"三"_s).text(193, u"〃"_s);
    auto invoice = record(2);
    // Byte 193 of this later kind-2 record is not used: repeatText comes from the kind-1 record.
    invoice.text(1, u"御請求書"_s).text(193, u"ignored"_s);
    const ReportLayout layout = decodeOne(estimate.bytes() + invoice.bytes());
    ASSERT_TRUE(layout.titleTexts[0]);
    EXPECT_EQ(*layout.titleTexts[0], (LayoutTitleTexts{u"御見積書"_s, u"下記の通り"_s, u"三"_s}));
    EXPECT_EQ((*layout.titleTexts[1])[0], u"御請求書"_s);
    // No kind-3 record appears, so the third title slot stays empty.
    EXPECT_FALSE(layout.titleTexts[2]);
    EXPECT_EQ(layout.repeatText, u"〃"_s);
}

TEST(ReportLayoutDecoder, ShapeSlotsReadAtTheirOffsetsUntilAnEmptySlot)
{
    // Shape records hold seven slots. Bands are at bytes 1 to 7 and patterns at 8 to 14. Each
    // 16-bit field spans 14 bytes and each 32-bit field 28 bytes.
    auto r = record(4);
    const int i = 1; // the second slot
    r.u8(1, 1).u8(8, 1); // slot 0: band 1, pattern 1
    r.u8(1 + i, 3)
        .u8(8 + i, 2)
        .i16(15 + 2 * i, -20)
        .i16(29 + 2 * i, 40)
        .i16(43 + 2 * i, 500)
        .i16(57 + 2 * i, 60)
        .i32(71 + 4 * i, 0x00FF00)
        .u8(99 + i, 1)
        .i32(106 + 4 * i, 0x0000FF)
        .u8(134 + i, 2)
        .u8(141 + i, 3)
        .u8(148 + i, 4)
        .i16(155 + 2 * i, 7);
    // Slot 2's band byte 3 is zero, so reading stops there and slot 3, with its band at byte 4, is
    // never decoded.
    r.u8(4, 2).u8(11, 1); // slot 3 is filled but slot 2 ends the record
    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_EQ(layout.shapes.size(), 2u);
    const LayoutShape& s = layout.shapes[1];
    EXPECT_EQ(s.place, (LayoutPlace{3, 2, -20, 40, 500, 60, 7}));
    EXPECT_EQ(s.brushColour, 0x00FF00u);
    EXPECT_EQ(s.brushStyle, 1);
    EXPECT_EQ(s.penColour, 0x0000FFu);
    EXPECT_EQ(s.penStyle, 2);
    EXPECT_EQ(s.penWidth, 3);
    EXPECT_EQ(s.shapeKind, 4);
}

TEST(ReportLayoutDecoder, ARecordWhoseFirstSlotIsEmptyMakesNothing)
{
    auto r = record(7);
    // Slot 0's band byte is zero, so reading stops before the filled slot 1.
    r.u8(2, 1).u8(5, 1).i16(33, 4); // slot 1 filled, slot 0 empty
    EXPECT_TRUE(decodeOne(r.bytes()).itemLabels.empty());
}

TEST(ReportLayoutDecoder, ItemLabelSlotsReadAtTheirOffsets)
{
    auto r = record(7);
    // Three slots: bands at 1 to 3 and patterns at 4 to 6. All three are filled so slot 2 is
    // reached.
    for (int i = 0; i < 3; ++i)
        r.u8(1 + i, 2).u8(4 + i, 1);
    const int i = 2;
    // Slot 2's pattern becomes 7. Each field is indexed by slot: 2 bytes apart for 16-bit values,
    // 4 for 32-bit values, 32 for font names. Its code is 30 at 35.
    r.u8(4 + i, 7)
        .i16(7 + 2 * i, 100)
        .i16(13 + 2 * i, 5)
        .i16(19 + 2 * i, 300)
        .i16(25 + 2 * i, 45)
        .i16(31 + 2 * i, 30)
        .u8(37 + i, 1)
        .text(40 + 32 * i, u"ＭＳ 明朝"_s)
        .i32(136 + 4 * i, 11)
        .u8(148 + i, 5)
        .i16(151 + 2 * i, 9)
        .u8(157 + i, 1)
        .u8(160 + i, 1)
        .u8(163 + i, 1)
        .u8(166 + i, 0xFE)
        .u8(169 + i, 3)
        .i32(172 + 4 * i, 0x0000FF)
        .i16(190 + 2 * i, 2);
    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_EQ(layout.itemLabels.size(), 3u);
    const LayoutItemLabel& l = layout.itemLabels[2];
    EXPECT_EQ(l.place, (LayoutPlace{2, 7, 100, 5, 300, 45, 9}));
    EXPECT_EQ(l.code, 30);
    EXPECT_EQ(l.alignment, 1);
    EXPECT_EQ(l.font, (LayoutFont{u"ＭＳ 明朝"_s, 11, 5, 0x0000FFu}));
    EXPECT_TRUE(l.autoSize);
    EXPECT_TRUE(l.yen);
    EXPECT_TRUE(l.comma);
    EXPECT_EQ(l.characterSpacing, -2);
    EXPECT_TRUE(l.wordWrap);
    EXPECT_EQ(l.nameSuffix, 2);
}

TEST(ReportLayoutDecoder, WordWrapIsOneOrAboveTwo)
{
    // Only 2 and 0 turn word wrap off. 1, 3 and anything larger turn it on.
    const std::pair<int, bool> cases[]
        = {{0, false}, {1, true}, {2, false}, {3, true}, {255, true}};
    for (const auto& [byte, wraps] : cases) {
        auto r = record(7);
        r.u8(1, 1).u8(4, 1).u8(169, byte);
        EXPECT_EQ(decodeOne(r.bytes()).itemLabels.at(0).wordWrap, wraps) << byte;
    }
}

TEST(ReportLayoutDecoder, ControlsNoBandCanDrawAreSkippedAndCounted)
{
    auto labels = record(7);
    // The band kind of 5 is outside bands 1 to 4, so this slot is skipped and counted. Later slots
    // in the record are still read.
    labels.u8(1, 5).u8(4, 1); // band kind 5
    labels.u8(2, 1).u8(5, 0); // pattern 0
    labels.u8(3, 1).u8(6, 8); // pattern 8
    auto codes = record(7);
    codes.u8(1, 1).u8(4, 1).i16(31, 1000); // code above 999
    // A 999 in the code field, band 4 and pattern 7 are each the largest value still accepted.
    codes.u8(2, 4).u8(5, 7).i16(33, 999); // the highest code, band 4, pattern 7: kept
    auto shapes = record(4);
    // A band of 9 is skipped and counted. Slot 1 of this record is empty, so reading stops.
    shapes.u8(1, 9).u8(8, 1);
    const ReportLayout layout = decodeOne(labels.bytes() + codes.bytes() + shapes.bytes());
    ASSERT_EQ(layout.itemLabels.size(), 1u);
    EXPECT_EQ(layout.itemLabels[0].code, 999);
    EXPECT_TRUE(layout.shapes.empty());
    // Five skipped: three slots of the first record, the code 1000, and the shape of band 9.
    EXPECT_EQ(layout.skippedControls, 5);
}

TEST(ReportLayoutDecoder, PicturesAndFreeLabelsReadAtTheirOffsets)
{
    auto pictures = record(5);
    // Picture records hold four slots. Bands are at 1 to 4, patterns at 5 to 8, 16-bit fields 8
    // bytes apart, and file names 32 bytes apart.
    pictures.u8(1, 1).u8(5, 1);
    const int i = 1;
    pictures.u8(1 + i, 2)
        .u8(5 + i, 3)
        .i16(9 + 2 * i, 10)
        .i16(17 + 2 * i, 20)
        .i16(25 + 2 * i, 30)
        .i16(33 + 2 * i, 40)
        .text(41 + 32 * i, u"sub\\logo.bmp"_s)
        .u8(169 + i, 1)
        .u8(173 + i, 1)
        .i16(177 + 2 * i, 3);
    auto label = record(6);
    // A single-slot free label. Caption at 11, alignment at 139, font name at 140, size at 172,
    // font byte at 176, the place's last field at 177, colour at 180.
    label.u8(1, 4)
        .u8(2, 2)
        .i16(3, 11)
        .i16(5, 22)
        .i16(7, 33)
        .i16(9, 44)
        .text(11, u"御見積書"_s)
        .u8(139, 2)
        .text(140, u"ＭＳ Ｐゴシック"_s)
        .i32(172, 20)
        .u8(176, 1)
        .i16(177, 6)
        .i32(180, 0x123456);
    const ReportLayout layout = decodeOne(pictures.bytes() + label.bytes());
    ASSERT_EQ(layout.pictures.size(), 2u);
    const LayoutPicture& p = layout.pictures[1];
    EXPECT_EQ(p.place, (LayoutPlace{2, 3, 10, 20, 30, 40, 3}));
    EXPECT_EQ(p.fileName, u"sub\\logo.bmp"_s);
    EXPECT_TRUE(p.autoSize);
    EXPECT_TRUE(p.stretch);
    ASSERT_EQ(layout.freeLabels.size(), 1u);
    const LayoutFreeLabel& l = layout.freeLabels[0];
    EXPECT_EQ(l.place, (LayoutPlace{4, 2, 11, 22, 33, 44, 6}));
    EXPECT_EQ(l.caption, u"御見積書"_s);
    EXPECT_EQ(l.alignment, 2);
    EXPECT_EQ(l.font, (LayoutFont{u"ＭＳ Ｐゴシック"_s, 20, 1, 0x123456u}));
}

// A damaged font size (a flipped byte) is read as the largest a page can show, of its sign;
// sizes a designer gives are read as they are. Both formats, free and item labels.
TEST(ReportLayoutDecoder, FontSizesAreClampedToWhatAPageCanShow)
{
    using rova::formats::test::oldRecord;
    // Sizes within range, including negatives and zero, are kept. Larger magnitudes clamp to
    // kMaxLayoutFontPoints with their sign, so INT32_MIN becomes its negative.
    const std::pair<std::int32_t, int> cases[] = {{10, 10}, {-12, -12}, {0, 0},
        {kMaxLayoutFontPoints, kMaxLayoutFontPoints}, {1828716554, kMaxLayoutFontPoints},
        {INT32_MAX, kMaxLayoutFontPoints}, {INT32_MIN, -kMaxLayoutFontPoints}};
    for (const auto& [stored, read] : cases) {
        SCOPED_TRACE(stored);
        // Offsets for the current format: the free-label size is at 172 and the item-label size at
        // 136.
        const ReportLayout current = decodeReportLayout(
            record(6).u8(1, 1).u8(2, 1).i32(172, stored).bytes()
            + record(7).u8(1, 1).u8(4, 1).i32(136, stored).bytes());
        // Offsets for the old format: the free-label size is at 180 and the item-label size at
        // 157.
        const ReportLayout old = decodeOldReportLayout(
            oldRecord(6).u8(1, 1).u8(2, 1).i32(180, stored).bytes()
            + oldRecord(7).u8(1, 1).u8(4, 1).i32(157, stored).bytes());
        for (const ReportLayout* layout : {&current, &old}) {
            ASSERT_EQ(layout->freeLabels.size(), 1u);
            ASSERT_EQ(layout->itemLabels.size(), 1u);
            EXPECT_EQ(layout->freeLabels[0].font.size, read);
            EXPECT_EQ(layout->itemLabels[0].font.size, read);
        }
    }
}

TEST(ReportLayoutDecoder, RuledGridsReadPensCountsAndColumnPositions)
{
    auto r = record(8);
    // Slot 0 is filled so that slot 1 is reached. Grid records hold two slots: bands at 1 and 2,
    // patterns at 3 and 4.
    r.u8(1, 1).u8(3, 1);
    const int i = 1;
    r.u8(1 + i, 2)
        .u8(3 + i, 2)
        .i16(5 + 2 * i, 0)
        .i16(9 + 2 * i, 10)
        .i16(13 + 2 * i, 1000)
        .i16(17 + 2 * i, 75)
        .i32(21 + 4 * i, 0xFFFFFF)
        .u8(29 + i, 0);
    for (int pen = 0; pen < 6; ++pen)
        r.u8(39 + 4 * pen + i, pen + 1).u8(41 + 4 * pen + i, pen == 5 ? 9 : pen);
    // Column count at 63, row count at 65, and the place's last field at 67. Each slot's 19 column
    // positions span 38 bytes from 71.
    r.u8(63 + i, 3).u8(65 + i, 2).i16(67 + 2 * i, 4).i16(71 + 38 * i, 96).i16(73 + 38 * i, 192);
    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_EQ(layout.ruledGrids.size(), 2u);
    const LayoutRuledGrid& g = layout.ruledGrids[1];
    EXPECT_EQ(g.place, (LayoutPlace{2, 2, 0, 10, 1000, 75, 4}));
    EXPECT_EQ(g.lines.brushColour, 0xFFFFFFu);
    EXPECT_EQ(g.lines.left, (LayoutPen{1, 0}));
    EXPECT_EQ(g.lines.top, (LayoutPen{2, 1}));
    EXPECT_EQ(g.lines.right, (LayoutPen{3, 2}));
    EXPECT_EQ(g.lines.bottom, (LayoutPen{4, 3}));
    EXPECT_EQ(g.lines.rows, (LayoutPen{5, 4}));
    EXPECT_EQ(g.lines.columns, (LayoutPen{6, 0})) << "a style above 7 reads as solid";
    EXPECT_EQ(g.lines.columnCount, 3);
    EXPECT_EQ(g.lines.rowCount, 2);
    ASSERT_EQ(g.columnPositions.size(), 19u);
    EXPECT_EQ(g.columnPositions[0], 96);
    EXPECT_EQ(g.columnPositions[1], 192);
}

TEST(ReportLayoutDecoder, DetailGridColumnsFollowTheirHeaderUntilAMarkerAbove999)
{
    auto header = record(10);
    // Byte 1 being 0 marks a grid header. Band and pattern are at 2 and 3, the place at 4 to 10,
    // brush colour at 12 and brush style at 16. The left pen is at 21 and 22, the columns pen at
    // 31 and 32, the column count at 33, and the place's last field at 35.
    header.u8(1, 0)
        .u8(2, 2)
        .u8(3, 1)
        .i16(4, 0)
        .i16(6, 0)
        .i16(8, 1850)
        .i16(10, 75)
        .i32(12, 0xFFFFFF)
        .u8(16, 1)
        .u8(21, 2)
        .u8(22, 0)
        .u8(31, 1)
        .u8(32, 2)
        .u8(33, 4)
        .u8(34, 1)
        .i16(35, 5);
    auto columns = record(10);
    // A column record has byte 1 set to 1. It holds three markers at 2, 4 and 6, each paired with
    // a width 6 bytes later. The marker 999 still counts, so 70, 20 and 30 are taken.
    columns.u8(1, 1).i16(2, 1).i16(4, 999).i16(6, 3).i16(8, 70).i16(10, 20).i16(12, 30);
    auto more = record(10);
    // The marker 1000 at 4 ends the header's columns. Width 40 is taken but 99 is not.
    more.u8(1, 1).i16(2, 4).i16(4, 1000).i16(8, 40).i16(10, 99);
    auto ended = record(10);
    // The columns have already ended, so this width of 55 is ignored.
    ended.u8(1, 1).i16(2, 1000).i16(8, 55);
    auto orphan = record(10);
    // This record comes before any header, so its width of 66 belongs to no grid.
    orphan.u8(1, 1).i16(2, 1).i16(8, 66);
    const ReportLayout layout = decodeOne(
        orphan.bytes() + header.bytes() + columns.bytes() + more.bytes() + ended.bytes());
    ASSERT_EQ(layout.detailGrids.size(), 1u);
    const LayoutDetailGrid& g = layout.detailGrids[0];
    EXPECT_EQ(g.place, (LayoutPlace{2, 1, 0, 0, 1850, 75, 5}));
    EXPECT_EQ(g.lines.brushStyle, 1);
    EXPECT_EQ(g.lines.left, (LayoutPen{2, 0}));
    EXPECT_EQ(g.lines.columns, (LayoutPen{1, 2}));
    EXPECT_EQ(g.lines.columnCount, 4);
    EXPECT_EQ(g.columnWidths, (std::vector<int>{70, 20, 30, 40}));
}

TEST(ReportLayoutDecoder, TakeOffGridsReadTheirTwoColumnWidths)
{
    auto r = record(12);
    // Band 1 at byte 2, pattern 3 at byte 3, the place at 4 to 10, and the column count at 33. The
    // widths at 45 and 47 become the even and odd column widths. The place's last field stays 0.
    r.u8(2, 1)
        .u8(3, 3)
        .i16(4, 5)
        .i16(6, 6)
        .i16(8, 800)
        .i16(10, 65)
        .u8(33, 6)
        .u8(34, 5)
        .i16(45, 25)
        .i16(47, 15);
    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_EQ(layout.takeOffGrids.size(), 1u);
    EXPECT_EQ(layout.takeOffGrids[0].place, (LayoutPlace{1, 3, 5, 6, 800, 65, 0}));
    EXPECT_EQ(layout.takeOffGrids[0].lines.columnCount, 6);
    EXPECT_EQ(layout.takeOffGrids[0].evenColumnWidth, 25);
    EXPECT_EQ(layout.takeOffGrids[0].oddColumnWidth, 15);
}

TEST(ReportLayoutDecoder, PatternRecordDescribesPatternsThreeToSeven)
{
    auto r = record(15);
    const int k = 1; // pattern 4
    // Index k covers patterns 3 to 7 (k = 0 gives pattern 3). Names are 24 bytes apart. Heights at
    // 121, 131, 141 and 151 are bands in page order 1, 4, 2, 3, with 2 bytes per pattern. Rows are
    // at 161, and the own-layout flags at 176, 181, 186 and 191 follow the same band order.
    r.text(1 + 24 * k, u"工事項目B"_s)
        .i16(121 + 2 * k, 300)
        .i16(131 + 2 * k, 80)
        .i16(141 + 2 * k, 70)
        .i16(151 + 2 * k, 90)
        .i16(161 + 2 * k, 28)
        .u8(176 + k, 1)
        .u8(181 + k, 0)
        .u8(186 + k, 1)
        .u8(191 + k, 1);
    r.i16(121, 999).i16(161, 5); // pattern 3: values but no name, so not defined
    const ReportLayout layout = decodeOne(r.bytes());
    ASSERT_TRUE(layout.patterns);
    const LayoutPattern& p = (*layout.patterns)[k];
    EXPECT_EQ(p.name, u"工事項目B"_s);
    EXPECT_EQ(p.heights, (BandValues{300, 70, 90, 80})); // bands 1, 2, 3, 4
    EXPECT_EQ(p.rows, 28);
    // Byte 181, which is 0, is band 4's flag, so only band 4 is false.
    EXPECT_EQ(p.ownLayout, (BandFlags{true, true, true, false}));
    EXPECT_TRUE((*layout.patterns)[0].name.isEmpty()) << "an empty name leaves pattern 3 undefined";
}

TEST(ReportLayoutDecoder, BytesAfterTheLastWholeRecordAndUnknownKindsAreIgnored)
{
    auto page = record(0);
    page.i16(4, 5);
    auto unknown = record(11);
    unknown.u8(1, 1).u8(2, 1);
    const QByteArray bytes
        = page.bytes() + unknown.bytes() + record(7).u8(1, 1).u8(4, 1).bytes().left(200);
    const ReportLayout layout = decodeOne(bytes);
    EXPECT_EQ(layout.pageSetup->paperCode, 5);
    EXPECT_TRUE(layout.itemLabels.empty());
    EXPECT_EQ(layout.skippedControls, 0);
}
