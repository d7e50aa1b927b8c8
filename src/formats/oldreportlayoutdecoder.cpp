/*
 * Decodes .vrp report layouts. decodeLayoutRecords receives OldRecords as its set of record
 * readers, together with the record size; each reader takes fields at fixed byte offsets and adds
 * objects to the LayoutCollector. A record holds a fixed number of slots (six shapes, three
 * pictures, three item labels, two ruled grids, one free label), and reading stops at the first
 * slot whose band byte is 0. Item labels depend on the page set-up record the collector already
 * holds, because its format version decides whether their flags are read.
 */
#include "formats/reportlayoutdecoder.h"

#include "formats/defaultitemflags.h"
#include "formats/layoutrecorddispatch.h"
#include "formats/layoutrecordvalues.h"

// The .vrp generation: 193-byte records, lengths as float32 millimetres.

namespace rova::formats {

namespace {

using R = LayoutRecordView;

/// From this format version on, item labels carry their own flags.
constexpr int kFlaggedItemLabels = 200;

/// The format version a page set-up record stores.
int formatVersion(const R& page)
{
    // The version is kept at offset 139, both for the page set-up and for later item-label records
    // that read it through formatVersionOf.
    return page.uint16(139);
}

LayoutPageSetup pageSetup(const R& r)
{
    LayoutPageSetup page;
    page.paperCode = r.int16(1);
    // The custom paper sizes use exactMillimetres, while the margins and heights below use the
    // plain millimetres reading.
    page.customWidth = r.exactMillimetres(3);
    page.customLength = r.exactMillimetres(7);
    page.leftMargin = r.millimetres(11);
    page.topMargin = r.millimetres(15);
    page.numbering = {r.int16(19), r.int16(21), r.int16(23)};
    page.unitPriceSuppression = r.int8(26);
    page.trimDecimals = r.int8(27) != 0;
    page.splitDecimals = r.byte(28) != 0;
    // Only a byte of exactly 1 blanks zeros, while the other flags here take any nonzero value as
    // true.
    page.blankZeroQuantities = r.int8(29) == 1;
    page.blankZeroPrices = r.int8(30) == 1;
    page.zeroSuppression = r.int8(31) != 0;
    page.firstPageRows = r.int16(32);
    page.followingPageRows = r.int16(34);
    const int lineHeight = r.millimetres(36);
    // Band 1 gets the single line height at offset 36 for both of its heights, and band 0 gets two
    // separate values at 40 and 44.
    page.bandHeights[1] = {lineHeight, lineHeight};
    page.bandHeights[0] = {r.millimetres(40), r.millimetres(44)};
    page.carryForwardText = r.text(48, 30);
    page.totalText = r.text(78, 30);
    page.broughtForwardText = r.text(108, 30);
    page.reportKind = r.character(138, '1');
    page.formatVersion = formatVersion(r);
    page.titleSource = r.character(177, '1');
    page.followingTitle = r.text(178, 12);
    return page;
}

// Reads a band byte, a pattern byte, four lengths at `left`, `left + stride`, `left + 2 * stride`
// and `left + 3 * stride`, and the stacking word. Example: shape slot 2 reads band 3, pattern 9,
// lengths at 21, 45, 69 and 93, and stacking at 185.
LayoutPlace place(const R& r, int band, int pattern, int left, int stride, int stacking)
{
    return {r.byte(band), r.byte(pattern), r.millimetres(left), r.millimetres(left + stride),
        r.millimetres(left + 2 * stride), r.millimetres(left + 3 * stride), r.uint16(stacking)};
}

void shapes(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 6; ++i) {
        LayoutShape shape;
        shape.place = place(r, 1 + i, 7 + i, 13 + 4 * i, 24, 181 + 2 * i);
        // A slot with band 0 ends the record, so later slots are not read even if they hold data.
        if (shape.place.band == 0)
            return;
        shape.brushColour = r.uint32(109 + 4 * i);
        shape.brushStyle = r.byte(133 + i);
        shape.penColour = r.uint32(139 + 4 * i);
        shape.penStyle = r.byte(163 + i);
        shape.penWidth = r.byte(169 + i);
        shape.shapeKind = r.byte(175 + i);
        out.add(std::move(shape));
    }
}

void pictures(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 3; ++i) {
        LayoutPicture picture;
        picture.place = place(r, 1 + i, 4 + i, 7 + 4 * i, 12, 157 + 2 * i);
        if (picture.place.band == 0)
            return;
        picture.fileName = r.text(55 + 32 * i, 32);
        picture.autoSize = r.byte(151 + i) != 0;
        picture.stretch = r.byte(154 + i) != 0;
        out.add(std::move(picture));
    }
}

void freeLabel(const R& r, LayoutCollector& out)
{
    LayoutFreeLabel label;
    label.place = place(r, 1, 2, 3, 4, 185);
    if (label.place.band == 0)
        return;
    label.caption = r.text(19, 128);
    label.alignment = r.byte(147);
    // The font has no value for its fourth part in this format.
    label.font = {r.text(148, 32), r.int32(180), r.byte(184), std::nullopt};
    out.add(std::move(label));
}

void itemLabels(const R& r, int formatVersion, LayoutCollector& out)
{
    for (int i = 0; i < 3; ++i) {
        LayoutItemLabel label;
        label.place = place(r, 1 + i, 4 + i, 7 + 4 * i, 12, 172 + 2 * i);
        if (label.place.band == 0)
            return;
        label.code = r.byte(55 + i);
        label.alignment = r.byte(58 + i);
        label.font = {r.text(61 + 32 * i, 32), r.int32(157 + 4 * i), r.byte(169 + i), std::nullopt};
        // Records from version 200 on carry their own flags. Older ones, or any label read before
        // a page set-up (version 0), get the yen and comma defaults for the item code and word
        // wrap on, while autoSize keeps its default.
        if (formatVersion >= kFlaggedItemLabels) {
            label.autoSize = r.byte(178 + i) != 0;
            label.yen = r.byte(181 + i) != 0;
            label.comma = r.byte(184 + i) != 0;
            label.characterSpacing = r.int8(187 + i);
            label.wordWrap = r.byte(190 + i) != 0;
        } else {
            label.yen = DefaultYenFlag(label.code);
            label.comma = DefaultCommaFlag(label.code);
            label.wordWrap = true;
        }
        out.add(std::move(label));
    }
}

void ruledGrids(const R& r, LayoutCollector& out)
{
    for (int i = 0; i < 2; ++i) {
        LayoutRuledGrid grid;
        // Each grid's band, pattern, position and stacking words are interleaved with those of the
        // other slot, two bytes apart.
        grid.place = place(r, 1 + i, 3 + i, 5 + 4 * i, 8, 83 + 2 * i);
        if (grid.place.band == 0)
            return;
        LayoutGridLines& lines = grid.lines;
        lines.brushColour = r.uint32(37 + 4 * i);
        lines.brushStyle = r.byte(45 + i);
        readGridPens(r, lines, 55 + i, 57 + i, 4);
        lines.columnCount = r.byte(79 + i);
        lines.rowCount = r.byte(81 + i);
        // Each grid's column positions start 38 bytes after the previous grid's, at 87 and 125.
        grid.columnPositions = ruledGridPositions(r, 87 + 38 * i);
        out.add(std::move(grid));
    }
}

/// The format version of the page set-up read so far; 0 before any.
int formatVersionOf(const LayoutCollector& out)
{
    const std::optional<R>& page = out.pageRecord();
    // Item labels decoded before any page set-up are treated as version 0.
    return page ? formatVersion(*page) : 0;
}

/// The readers of the .vrp format.
struct OldRecords {
    static LayoutPageSetup pageSetup(const R& r) { return formats::pageSetup(r); }
    static void titles(const R& r, LayoutCollector& out)
    {
        out.setTitleTexts(r.kind(), titleTextsOf(r));
    }
    static void shapes(const R& r, LayoutCollector& out) { formats::shapes(r, out); }
    static void pictures(const R& r, LayoutCollector& out) { formats::pictures(r, out); }
    static void freeLabel(const R& r, LayoutCollector& out) { formats::freeLabel(r, out); }
    static void itemLabels(const R& r, LayoutCollector& out)
    {
        formats::itemLabels(r, formatVersionOf(out), out);
    }
    static void ruledGrids(const R& r, LayoutCollector& out) { formats::ruledGrids(r, out); }
    static void other(const R& r, LayoutCollector& out)
    {
        // Only a record of kind 9 is read here; that record sets the total-only flag from its
        // first data byte, and every other kind is ignored.
        if (r.kind() == 9)
            out.setTotalOnly(r.byte(1) != 0);
    }
};

} // namespace

ReportLayout decodeOldReportLayout(QByteArrayView bytes)
{
    return decodeLayoutRecords<OldRecords>(bytes, kOldLayoutRecordSize, LayoutFormat::Old);
}

} // namespace rova::formats
