/*
 * Builds 225-byte layout records, writing each field at the offset the decoder reads it from.
 * Every record starts zero-filled with its kind in byte 0. encodeReportLayout appends the groups
 * in a fixed order. Multi-slot kinds are packed by appendSlotted, and unused slots keep band byte
 * 0, which ends the record when it is decoded. Detail grids become a header record followed by
 * column records whose unused pairs carry an out-of-range code as a terminator.
 */
#include "formats/reportlayoutencoder.h"

#include "formats/layoutrecordvalues.h"
#include "platform/print/deviceunits.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <algorithm>

namespace rova::formats {

namespace {

using namespace rova::text;

constexpr int kRecordSize = 225;
// This must match the decoder's table, or band heights and flags land on the wrong bands.
constexpr int kPageOrder[kLayoutBandKinds] = {1, 4, 2, 3};

// Zero fill means every field not written, and every unused slot, reads back as 0.
QByteArray newRecord(int kind)
{
    QByteArray record(kRecordSize, '\0');
    writeUInt8(record, 0, std::uint8_t(kind));
    return record;
}

// Only a character that encodes to exactly one CP932 byte is kept. A two-byte or unencodable
// character becomes '/'.
void putChar(QByteArray& record, qsizetype offset, QChar value)
{
    const QByteArray bytes = toCp932(QString(value));
    writeUInt8(record, offset, bytes.size() == 1 ? std::uint8_t(bytes[0]) : std::uint8_t('/'));
}

// The custom width and length are rounded half away from zero, so 2100.5 is stored as 2101. The
// margins are stored as they are.
QByteArray pageSetupRecord(const LayoutPageSetup& page)
{
    QByteArray r = newRecord(0);
    writeUInt8(r, 3, std::uint8_t(page.reportKind));
    writeInt16(r, 4, std::int16_t(page.paperCode));
    const int lengths[]
        = {print::RoundHalfAway(page.customWidth), print::RoundHalfAway(page.customLength),
            page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin};
    for (int i = 0; i < 6; ++i)
        writeUInt16(r, 6 + 2 * i, std::uint16_t(lengths[i]));
    for (int slot = 0; slot < kLayoutBandKinds; ++slot) {
        for (int pattern = 0; pattern < 2; ++pattern)
            writeUInt16(r, 18 + 4 * slot + 2 * pattern,
                std::uint16_t(page.bandHeights[kPageOrder[slot] - 1][pattern]));
    }
    const auto& heading = page.bandHeights[3];
    // The heading flag is derived from band 4's heights, matching the decoder, which drops band 4
    // heights when this byte is 0.
    writeUInt8(r, 34, heading[0] != 0 || heading[1] != 0);
    writeInt16(r, 35, std::int16_t(page.firstPageRows));
    writeInt16(r, 37, std::int16_t(page.followingPageRows));
    writeInt16(r, 41, std::int16_t(page.numbering.firstCounter));
    writeInt16(r, 43, std::int16_t(page.numbering.firstNumber));
    writeInt16(r, 45, std::int16_t(page.numbering.style));
    writeInt8(r, 48, std::int8_t(page.unitPriceSuppression));
    const bool flags[] = {page.trimDecimals, page.splitDecimals, page.blankZeroQuantities,
        page.blankZeroPrices, page.zeroSuppression};
    // Each flag is written as 0 or 1. The decoder reads blankZeroQuantities and blankZeroPrices
    // only when the value equals 1.
    for (int i = 0; i < 5; ++i)
        writeUInt8(r, 49 + i, flags[i]);
    writeText(r, 54, 30, page.carryForwardText);
    writeText(r, 84, 30, page.totalText);
    writeText(r, 114, 30, page.broughtForwardText);
    writeUInt8(r, 180, std::uint8_t(page.titleSource));
    writeText(r, 181, 12, page.followingTitle);
    writeUInt8(r, 193, page.totalOnly);
    for (int slot = 0; slot < kLayoutBandKinds; ++slot)
        writeUInt8(r, 194 + slot, page.ownPattern2[kPageOrder[slot] - 1]);
    // An absent date style is stored as 0.
    writeUInt8(r, 198, std::uint8_t(page.dateStyle.value_or(0)));
    putChar(r, 199, page.dateSeparator);
    return r;
}

// Three 64-byte texts at 1, 65 and 129; only kind 1 adds the repeat text.
QByteArray titleRecord(int kind, const LayoutTitleTexts& texts, const QString& repeatText)
{
    QByteArray r = newRecord(kind);
    for (int i = 0; i < 3; ++i)
        writeText(r, 1 + 64 * i, 64, texts[i]);
    if (kind == 1)
        writeText(r, 193, 32, repeatText);
    return r;
}

/// Band kind, pattern and the four lengths of slot `i` at the given bases (int16 lengths).
void putPlace(
    QByteArray& r, const LayoutPlace& p, int i, int band, int pattern, const int (&lengths)[4])
{
    // Per-slot bytes sit at base + i and lengths at base + 2 * i. For shape slot 2 that puts the
    // band at 3, the pattern at 10 and left at 19.
    writeUInt8(r, band + i, std::uint8_t(p.band));
    writeUInt8(r, pattern + i, std::uint8_t(p.pattern));
    const int values[] = {p.left, p.top, p.width, p.height};
    for (int v = 0; v < 4; ++v)
        writeInt16(r, lengths[v] + 2 * i, std::int16_t(values[v]));
}

void putShape(QByteArray& r, int i, const LayoutShape& s)
{
    putPlace(r, s.place, i, 1, 8, {15, 29, 43, 57});
    writeUInt32(r, 71 + 4 * i, s.brushColour);
    writeUInt8(r, 99 + i, std::uint8_t(s.brushStyle));
    writeUInt32(r, 106 + 4 * i, s.penColour);
    writeUInt8(r, 134 + i, std::uint8_t(s.penStyle));
    writeUInt8(r, 141 + i, std::uint8_t(s.penWidth));
    writeUInt8(r, 148 + i, std::uint8_t(s.shapeKind));
    // The stacking order has its own array, apart from the other place fields, so it is written
    // outside putPlace.
    writeUInt16(r, 155 + 2 * i, std::uint16_t(s.place.stackingOrder));
}

void putPicture(QByteArray& r, int i, const LayoutPicture& p)
{
    putPlace(r, p.place, i, 1, 5, {9, 17, 25, 33});
    writeText(r, 41 + 32 * i, 32, p.fileName);
    writeUInt8(r, 169 + i, p.autoSize);
    writeUInt8(r, 173 + i, p.stretch);
    writeUInt16(r, 177 + 2 * i, std::uint16_t(p.place.stackingOrder));
}

void putFreeLabel(QByteArray& r, int i, const LayoutFreeLabel& l)
{
    // One label per record, so i is always 0 here.
    putPlace(r, l.place, i, 1, 2, {3, 5, 7, 9});
    writeText(r, 11, 128, l.caption);
    writeUInt8(r, 139, std::uint8_t(l.alignment));
    writeText(r, 140, 32, l.font.name);
    writeInt32(r, 172, l.font.size);
    writeUInt8(r, 176, std::uint8_t(l.font.style));
    writeUInt16(r, 177, std::uint16_t(l.place.stackingOrder));
    // An absent colour is written as 0.
    writeUInt32(r, 180, l.font.colour.value_or(0));
}

void putItemLabel(QByteArray& r, int i, const LayoutItemLabel& l)
{
    putPlace(r, l.place, i, 1, 4, {7, 13, 19, 25});
    writeUInt16(r, 31 + 2 * i, std::uint16_t(l.code));
    writeUInt8(r, 37 + i, std::uint8_t(l.alignment));
    writeText(r, 40 + 32 * i, 32, l.font.name);
    writeInt32(r, 136 + 4 * i, l.font.size);
    writeUInt8(r, 148 + i, std::uint8_t(l.font.style));
    writeUInt16(r, 151 + 2 * i, std::uint16_t(l.place.stackingOrder));
    writeUInt8(r, 157 + i, l.autoSize);
    writeUInt8(r, 160 + i, l.yen);
    writeUInt8(r, 163 + i, l.comma);
    writeInt8(r, 166 + i, std::int8_t(l.characterSpacing));
    writeUInt8(r, 169 + i, l.wordWrap);
    writeUInt32(r, 172 + 4 * i, l.font.colour.value_or(0));
    writeUInt16(r, 190 + 2 * i, std::uint16_t(l.nameSuffix));
}

// The array order fixes the on-disk order of the six pens: left, top, right, bottom, rows,
// columns.
const LayoutPen* pensOf(const LayoutGridLines& lines, int p)
{
    const LayoutPen* const pens[]
        = {&lines.left, &lines.top, &lines.right, &lines.bottom, &lines.rows, &lines.columns};
    return pens[p];
}

void putRuledGrid(QByteArray& r, int i, const LayoutRuledGrid& g)
{
    putPlace(r, g.place, i, 1, 3, {5, 9, 13, 17});
    writeUInt32(r, 21 + 4 * i, g.lines.brushColour);
    writeUInt8(r, 29 + i, std::uint8_t(g.lines.brushStyle));
    // Widths go to 39 + 4p + i and styles to 41 + 4p + i, interleaving the two slots. For pen 1 of
    // slot 1, that is 44 and 46.
    for (int p = 0; p < 6; ++p) {
        writeUInt8(r, 39 + 4 * p + i, std::uint8_t(pensOf(g.lines, p)->width));
        writeUInt8(r, 41 + 4 * p + i, std::uint8_t(pensOf(g.lines, p)->style));
    }
    writeUInt8(r, 63 + i, std::uint8_t(g.lines.columnCount));
    writeUInt8(r, 65 + i, std::uint8_t(g.lines.rowCount));
    writeUInt16(r, 67 + 2 * i, std::uint16_t(g.place.stackingOrder));
    // Positions beyond kRuledGridPositions are dropped. Fewer positions leave the remaining words
    // at 0.
    const int count = std::min<int>(int(g.columnPositions.size()), kRuledGridPositions);
    for (int c = 0; c < count; ++c)
        writeUInt16(r, 71 + 38 * i + 2 * c, std::uint16_t(g.columnPositions[c]));
}

/// The header part detail and take-off grids share.
QByteArray gridHeaderRecord(int kind, const LayoutPlace& p, const LayoutGridLines& lines)
{
    // Byte 1 stays 0, which marks this as a grid header when it is decoded.
    QByteArray r = newRecord(kind);
    writeUInt8(r, 2, std::uint8_t(p.band));
    writeUInt8(r, 3, std::uint8_t(p.pattern));
    const int values[] = {p.left, p.top, p.width, p.height};
    for (int v = 0; v < 4; ++v)
        writeInt16(r, 4 + 2 * v, std::int16_t(values[v]));
    writeUInt32(r, 12, lines.brushColour);
    writeUInt8(r, 16, std::uint8_t(lines.brushStyle));
    for (int pen = 0; pen < 6; ++pen) {
        writeUInt8(r, 21 + 2 * pen, std::uint8_t(pensOf(lines, pen)->width));
        writeUInt8(r, 22 + 2 * pen, std::uint8_t(pensOf(lines, pen)->style));
    }
    writeUInt8(r, 33, std::uint8_t(lines.columnCount));
    writeUInt8(r, 34, std::uint8_t(lines.rowCount));
    writeUInt16(r, 35, std::uint16_t(p.stackingOrder));
    return r;
}

void appendDetailGrid(QByteArray& out, const LayoutDetailGrid& grid)
{
    // The header comes first; then each group of three widths gets a record with byte 1 set to 1.
    // For example, four widths give two column records, and the second holds column 4 and two
    // terminators.
    out += gridHeaderRecord(10, grid.place, grid.lines);
    const auto& widths = grid.columnWidths;
    for (std::size_t first = 0; first < widths.size(); first += 3) {
        QByteArray r = newRecord(10);
        writeUInt8(r, 1, 1);
        for (int j = 0; j < 3; ++j) {
            const std::size_t column = first + j;
            const bool used = column < widths.size();
            // The codes are 1-based column numbers. An unused pair gets kMaxPrintItemCode + 1, so
            // the decoder stops there.
            writeUInt16(r, 2 + 2 * j, std::uint16_t(used ? column + 1 : kMaxPrintItemCode + 1));
            writeUInt16(r, 8 + 2 * j, std::uint16_t(used ? widths[column] : 0));
        }
        out += r;
    }
}

QByteArray takeOffGridRecord(const LayoutTakeOffGrid& grid)
{
    QByteArray r = gridHeaderRecord(12, grid.place, grid.lines);
    writeUInt16(r, 45, std::uint16_t(grid.evenColumnWidth));
    writeUInt16(r, 47, std::uint16_t(grid.oddColumnWidth));
    return r;
}

QByteArray patternRecord(const std::array<LayoutPattern, 5>& patterns)
{
    QByteArray r = newRecord(15);
    for (int k = 0; k < 5; ++k) {
        const LayoutPattern& pattern = patterns[k];
        writeText(r, 1 + 24 * k, 24, pattern.name);
        for (int slot = 0; slot < kLayoutBandKinds; ++slot) {
            const int band = kPageOrder[slot];
            // Ten bytes per band slot, with the pattern as the inner index, as in the decoder.
            writeUInt16(r, 121 + 10 * slot + 2 * k, std::uint16_t(pattern.heights[band - 1]));
            writeUInt8(r, 176 + 5 * slot + k, pattern.ownLayout[band - 1]);
        }
        writeInt16(r, 161 + 2 * k, std::int16_t(pattern.rows));
    }
    return r;
}

/// Records of `kind` holding `perRecord` controls each, filled by `put`.
template <typename Control, typename Put>
void appendSlotted(
    QByteArray& out, int kind, int perRecord, const std::vector<Control>& controls, Put put)
{
    // Records are rounded up: eight shapes at seven per record give two records, the second
    // holding one shape. An empty vector writes no record.
    for (std::size_t first = 0; first < controls.size(); first += perRecord) {
        QByteArray record = newRecord(kind);
        for (int i = 0; i < perRecord && first + i < controls.size(); ++i)
            put(record, i, controls[first + i]);
        out += record;
    }
}

} // namespace

QByteArray encodeReportLayout(const ReportLayout& layout)
{
    QByteArray out;
    // The page set-up record is written only when present, so a layout without one starts with
    // titles or controls.
    if (layout.pageSetup)
        out += pageSetupRecord(*layout.pageSetup);
    for (int kind = 1; kind <= 3; ++kind) {
        const auto& texts = layout.titleTexts[kind - 1];
        // Kind 1 is also written when only repeat text exists; absent texts are then written as
        // default LayoutTitleTexts.
        if (texts || (kind == 1 && !layout.repeatText.isEmpty()))
            out += titleRecord(kind, texts.value_or(LayoutTitleTexts{}), layout.repeatText);
    }
    appendSlotted(out, 4, 7, layout.shapes, putShape);
    appendSlotted(out, 5, 4, layout.pictures, putPicture);
    appendSlotted(out, 6, 1, layout.freeLabels, putFreeLabel);
    appendSlotted(out, 7, 3, layout.itemLabels, putItemLabel);
    appendSlotted(out, 8, 2, layout.ruledGrids, putRuledGrid);
    for (const LayoutDetailGrid& grid : layout.detailGrids)
        appendDetailGrid(out, grid);
    for (const LayoutTakeOffGrid& grid : layout.takeOffGrids)
        out += takeOffGridRecord(grid);
    if (layout.patterns)
        out += patternRecord(*layout.patterns);
    return out;
}

} // namespace rova::formats
