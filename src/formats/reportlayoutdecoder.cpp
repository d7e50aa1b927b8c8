/*
 * Decodes 225-byte layout records into a ReportLayout by passing CurrentRecords, a table of static
 * per-kind readers, to the shared decodeLayoutRecords template. Each reader reads fixed byte
 * offsets from one record view. It either returns the page set-up or adds controls, titles and
 * patterns to the LayoutCollector. Slotted readers stop at the first slot whose band byte is 0.
 * Band heights and flags are stored in kPageOrder slot order and are mapped back to the index of
 * band kind minus one.
 */
#include "formats/reportlayoutdecoder.h"

#include "formats/layoutrecorddispatch.h"
#include "formats/layoutrecordvalues.h"

namespace rova::formats {

namespace {

using R = LayoutRecordView;

// Band kinds in the order the page set-up and pattern records store them.
constexpr int kPageOrder[kLayoutBandKinds] = {1, 4, 2, 3};

// Offset 0 is the record kind, so fields start at 1 or later. Each band slot holds two uint16
// heights at 18 + 4 * slot, one for each pattern. For example, slot 2 is band 2, so bandHeights[1]
// comes from offsets 26 and 28.
LayoutPageSetup pageSetup(const R& r)
{
    LayoutPageSetup page;
    page.reportKind = r.character(3, '1');
    page.paperCode = r.int16(4);
    page.customWidth = r.uint16(6);
    page.customLength = r.uint16(8);
    page.leftMargin = r.uint16(10);
    page.topMargin = r.uint16(12);
    page.rightMargin = r.uint16(14);
    page.bottomMargin = r.uint16(16);
    const bool heading = r.byte(34) != 0;
    for (int slot = 0; slot < kLayoutBandKinds; ++slot) {
        const int band = kPageOrder[slot];
        // Band 4 is the heading band. Its stored heights count only when the heading byte at 34 is
        // non-zero; otherwise both read as 0.
        const bool kept = band != 4 || heading;
        for (int pattern = 0; pattern < 2; ++pattern)
            page.bandHeights[band - 1][pattern] = kept ? r.uint16(18 + 4 * slot + 2 * pattern) : 0;
    }
    page.firstPageRows = r.int16(35);
    page.followingPageRows = r.int16(37);
    page.numbering = {r.int16(41), r.int16(43), r.int16(45)};
    page.unitPriceSuppression = r.int8(48);
    page.trimDecimals = r.int8(49) != 0;
    page.splitDecimals = r.byte(50) != 0;
    // Only the byte value 1 sets these two flags, so a stored 2 reads as false. The neighbouring
    // flags treat any non-zero byte as true.
    page.blankZeroQuantities = r.int8(51) == 1;
    page.blankZeroPrices = r.int8(52) == 1;
    page.zeroSuppression = r.int8(53) != 0;
    page.carryForwardText = r.text(54, 30);
    page.totalText = r.text(84, 30);
    page.broughtForwardText = r.text(114, 30);
    page.titleSource = r.character(180, '1');
    page.followingTitle = r.text(181, 12);
    page.totalOnly = r.byte(193) != 0;
    for (int slot = 0; slot < kLayoutBandKinds; ++slot)
        page.ownPattern2[kPageOrder[slot] - 1] = r.byte(194 + slot) != 0;
    page.dateStyle = r.byte(198);
    page.dateSeparator = dateSeparatorOf(r.byte(199));
    return page;
}

// Seven slots lie field by field across the record: band bytes at 1 to 7, pattern bytes at 8 to
// 14, then four int16 arrays of 14 bytes each, at 15, 29, 43 and 57. For slot 2, left is at 19 and
// top is at 33.
void shapes(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 7; ++i) {
        LayoutShape shape;
        shape.place = {r.byte(1 + i), r.byte(8 + i), r.int16(15 + 2 * i), r.int16(29 + 2 * i),
            r.int16(43 + 2 * i), r.int16(57 + 2 * i), r.uint16(155 + 2 * i)};
        // A zero band ends the record, so any later slots are ignored even if their bytes are
        // filled.
        if (shape.place.band == 0)
            return;
        shape.brushColour = r.uint32(71 + 4 * i);
        shape.brushStyle = r.byte(99 + i);
        shape.penColour = r.uint32(106 + 4 * i);
        shape.penStyle = r.byte(134 + i);
        shape.penWidth = r.byte(141 + i);
        shape.shapeKind = r.byte(148 + i);
        out.add(std::move(shape));
    }
}

// Four slots; each file name takes 32 bytes at 41 + 32 * i, so slot 3's name starts at 137.
void pictures(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 4; ++i) {
        LayoutPicture picture;
        picture.place = {r.byte(1 + i), r.byte(5 + i), r.int16(9 + 2 * i), r.int16(17 + 2 * i),
            r.int16(25 + 2 * i), r.int16(33 + 2 * i), r.uint16(177 + 2 * i)};
        if (picture.place.band == 0)
            return;
        picture.fileName = r.text(41 + 32 * i, 32);
        picture.autoSize = r.byte(169 + i) != 0;
        picture.stretch = r.byte(173 + i) != 0;
        out.add(std::move(picture));
    }
}

// A record holds one label. Its font fields are name, size, style and colour; the colour sits at
// 180, after the stacking order at 177.
void freeLabel(const R& r, LayoutCollector& out)
{
    LayoutFreeLabel label;
    label.place
        = {r.byte(1), r.byte(2), r.int16(3), r.int16(5), r.int16(7), r.int16(9), r.uint16(177)};
    if (label.place.band == 0)
        return;
    label.caption = r.text(11, 128);
    label.alignment = r.byte(139);
    label.font = {r.text(140, 32), r.int32(172), r.byte(176), r.uint32(180)};
    out.add(std::move(label));
}

// Three slots. Font names take 32 bytes each from 40, so slot 1's name starts at 72 and its size
// is at 140.
void itemLabels(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 3; ++i) {
        LayoutItemLabel label;
        label.place = {r.byte(1 + i), r.byte(4 + i), r.int16(7 + 2 * i), r.int16(13 + 2 * i),
            r.int16(19 + 2 * i), r.int16(25 + 2 * i), r.uint16(151 + 2 * i)};
        if (label.place.band == 0)
            return;
        label.code = r.uint16(31 + 2 * i);
        label.alignment = r.byte(37 + i);
        label.font = {
            r.text(40 + 32 * i, 32), r.int32(136 + 4 * i), r.byte(148 + i), r.uint32(172 + 4 * i)};
        label.autoSize = r.byte(157 + i) != 0;
        label.yen = r.byte(160 + i) != 0;
        label.comma = r.byte(163 + i) != 0;
        label.characterSpacing = r.int8(166 + i);
        label.wordWrap = wrapsWords(r.byte(169 + i));
        label.nameSuffix = r.uint16(190 + 2 * i);
        out.add(std::move(label));
    }
}

// Two slots whose pen bytes interleave: readGridPens steps by 4 from 39 + i and 41 + i, so the
// other grid's bytes sit in between. Column positions start 38 bytes apart, at 71 and 109.
void ruledGrids(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 2; ++i) {
        LayoutRuledGrid grid;
        grid.place = {r.byte(1 + i), r.byte(3 + i), r.int16(5 + 2 * i), r.int16(9 + 2 * i),
            r.int16(13 + 2 * i), r.int16(17 + 2 * i), r.uint16(67 + 2 * i)};
        if (grid.place.band == 0)
            return;
        LayoutGridLines& lines = grid.lines;
        lines.brushColour = r.uint32(21 + 4 * i);
        lines.brushStyle = r.byte(29 + i);
        readGridPens(r, lines, 39 + i, 41 + i, 4);
        lines.columnCount = r.byte(63 + i);
        lines.rowCount = r.byte(65 + i);
        grid.columnPositions = ruledGridPositions(r, 71 + 38 * i);
        out.add(std::move(grid));
    }
}

/// The header part kinds 10 and 12 share.
LayoutGridLines gridHeader(const R& r, LayoutPlace& place)
{
    // The place is written through the parameter while the lines are returned, so both callers
    // fill their grid in one call. One grid per record lets the pens step by 2.
    place = {r.byte(2), r.byte(3), r.int16(4), r.int16(6), r.int16(8), r.int16(10), r.uint16(35)};
    LayoutGridLines lines;
    lines.brushColour = r.uint32(12);
    lines.brushStyle = r.byte(16);
    readGridPens(r, lines, 21, 22, 2);
    lines.columnCount = r.byte(33);
    lines.rowCount = r.byte(34);
    return lines;
}

// Byte 1 is 0 for a grid's header record. Any other value marks a record of up to three code and
// width pairs.
void detailGrid(const R& r, LayoutCollector& out)
{
    if (r.byte(1) == 0) {
        LayoutDetailGrid grid;
        grid.lines = gridHeader(r, grid.place);
        out.addDetailGrid(std::move(grid));
        return;
    }
    for (int j = 0; j < 3; ++j) {
        // A code above kMaxPrintItemCode ends the pairs. Only the width is passed on; the code
        // serves only as this terminator.
        if (r.uint16(2 + 2 * j) > kMaxPrintItemCode)
            return;
        out.addDetailColumn(r.uint16(8 + 2 * j));
    }
}

// The same header as a detail grid, plus two column widths at 45 and 47.
void takeOffGrid(const R& r, LayoutCollector& out)
{
    LayoutTakeOffGrid grid;
    grid.lines = gridHeader(r, grid.place);
    grid.evenColumnWidth = r.uint16(45);
    grid.oddColumnWidth = r.uint16(47);
    out.add(std::move(grid));
}

// Five patterns. Names take 24 bytes each, at 1 to 120. Heights are grouped by band slot, ten
// bytes per slot, with the pattern as the inner index: pattern 2 of slot 1 (band 4) is at 121 + 10
// + 4 = 135.
std::array<LayoutPattern, 5> patterns(const R& r)
{
    std::array<LayoutPattern, 5> result;
    for (int k = 0; k < 5; ++k) {
        LayoutPattern& pattern = result[k];
        pattern.name = r.text(1 + 24 * k, 24);
        for (int slot = 0; slot < kLayoutBandKinds; ++slot) {
            const int band = kPageOrder[slot];
            pattern.heights[band - 1] = r.uint16(121 + 10 * slot + 2 * k);
            pattern.ownLayout[band - 1] = r.byte(176 + 5 * slot + k) != 0;
        }
        pattern.rows = r.int16(161 + 2 * k);
    }
    return result;
}

/// The readers of the 225-byte format.
struct CurrentRecords {
    // Static members only; the type is a policy that decodeLayoutRecords calls for each record.
    static LayoutPageSetup pageSetup(const R& r) { return formats::pageSetup(r); }
    static void titles(const R& r, LayoutCollector& out)
    {
        out.setTitleTexts(r.kind(), titleTextsOf(r));
        // Only title record kind 1 also carries the 32-byte repeat text at 193.
        if (r.kind() == 1)
            out.layout().repeatText = r.text(193, 32);
    }
    static void shapes(const R& r, LayoutCollector& out) { formats::shapes(r, out); }
    static void pictures(const R& r, LayoutCollector& out) { formats::pictures(r, out); }
    static void freeLabel(const R& r, LayoutCollector& out) { formats::freeLabel(r, out); }
    static void itemLabels(const R& r, LayoutCollector& out) { formats::itemLabels(r, out); }
    static void ruledGrids(const R& r, LayoutCollector& out) { formats::ruledGrids(r, out); }
    // Kinds other than 10, 12 and 15 are left untouched here.
    static void other(const R& r, LayoutCollector& out)
    {
        if (r.kind() == 10)
            detailGrid(r, out);
        else if (r.kind() == 12)
            takeOffGrid(r, out);
        else if (r.kind() == 15)
            out.layout().patterns = patterns(r);
    }
};

} // namespace

ReportLayout decodeReportLayout(QByteArrayView bytes)
{
    return decodeLayoutRecords<CurrentRecords>(bytes, kLayoutRecordSize, LayoutFormat::Current);
}

} // namespace rova::formats
