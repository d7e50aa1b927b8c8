/*
 * Turns an EstimateContent into one byte array of fixed-size records for a sibling product's
 * estimate format. The constructor pairs each part of the SiblingLayout with its field definitions
 * in a RecordCodec. encode then feeds a RecordWriter in a fixed order: three header parts, lines
 * with their objects, work items packed into slots, the written detail columns and the memo in
 * slices. When the layout has long texts and objects, the report list and report files follow.
 * Each record is opened with start and closed with finish, and any extra bytes are written between
 * those calls. The encoder keeps a reference to the layout, so the layout must outlive it.
 */
#include "formats/siblingencoder.h"
#include "model/schema/fieldnames.h"

#include "formats/fixedfield.h"
#include "formats/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

namespace {

// Kinds 10 and 11 are laid out as the current generation's kinds 7 and 8.
using Kind = SiblingRecordKind;

constexpr int kMarkOffset = 328;
constexpr int kPaymentLinesFrom = 11;
constexpr int kMaxTaxMode = 2;
constexpr int kReportSlots = 10;

} // namespace

SiblingEncoder::SiblingEncoder(const SiblingLayout& layout)
    : layout_(layout)
    , header1_(layout.header1, headerDef())
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef())
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef())
{
}

QByteArray SiblingEncoder::encode(const EstimateContent& content) const
{
    RecordWriter out(layout_.recordSize, quint8(Kind::LongText), quint8(Kind::Chunk));
    encodeHeader(content, out);
    encodeLines(content, out);
    out.writeSlots(Kind::WorkItem, content.workItems.size(), layout_.workItemSlots,
        [&](QByteArray& rec, std::size_t item, int slot) {
            workItem_.encode(content.workItems[item], rec, slot);
        });
    encodeGrid(content, out);
    out.writeMemo(Kind::Memo, content.memo, layout_.memoSliceSize);
    if (layout_.longTextsAndObjects) {
        encodeReportList(content.header, out);
        for (const EmbeddedReport& report : content.reports)
            out.writeReport(report);
    }
    return out.take();
}

void SiblingEncoder::encodeHeader(const EstimateContent& content, RecordWriter& out) const
{
    // The header is copied so that the tax-mode clamp below never changes the caller's content.
    Row header = content.header;
    const QString taxMode = fld::fZSyori;
    // With the limit on, tax mode 3 or more is written as "1", while 0 to 2 pass unchanged.
    if (layout_.limitsTaxMode && integerOf(header.value(taxMode)) > kMaxTaxMode)
        header.set(taxMode, QStringLiteral("1"));

    QByteArray& part1 = out.start(Kind::Header1);
    header1_.encode(header, part1);
    // The mark is written after the codec fills the part, so it is the value left at offset 328. A
    // zero mark leaves those bytes as encoded.
    if (layout_.formatMark)
        text::writeInt16(part1, kMarkOffset, std::int16_t(layout_.formatMark));
    out.finish();
    QByteArray& part2 = out.start(Kind::Header2);
    header2_.encode(header, part2);
    if (layout_.headerPart2Mark)
        text::writeInt16(part2, kMarkOffset, std::int16_t(layout_.headerPart2Mark));
    out.finish();
    header3_.encode(header, out.start(Kind::Header3));
    out.finish();
}

void SiblingEncoder::encodeLines(const EstimateContent& content, RecordWriter& out) const
{
    for (const Row& line : content.lines) {
        // Lines with an empty code, and payment lines of kind 11 and above, are dropped before any
        // record or object is written for them.
        if (textOf(line.value(fld::fHinCD)).isEmpty()
            || integerOf(line.value(fld::fGyoKu)) >= kPaymentLinesFrom)
            continue;
        encodeLine(line, out);
        if (layout_.longTextsAndObjects)
            out.writeLineObjects(line);
    }
    // This is called once after the loop, even when every line was skipped.
    out.finishLineObjects();
}

void SiblingEncoder::encodeLine(const Row& line, RecordWriter& out) const
{
    QByteArray& rec = out.start(Kind::Line);
    line_.encode(line, rec);
    // Item codes and work-item references lie in different places.
    const qint64 code = integerOf(line.value(fld::fHinCD));
    // Codes above 999 are item codes and go to itemCodeOffset; smaller ones are work-item
    // references at subItemCodeOffset. Code 1001 lands at the item offset, code 5 at the reference
    // offset. The value is written after the codec has filled the record.
    const int offset = code > 999 ? layout_.itemCodeOffset : layout_.subItemCodeOffset;
    text::writeInt32(rec, offset, std::int32_t(code));
    out.finish();
}

bool SiblingEncoder::writesColumn(const Row& column) const
{
    return IsColumnWritten(textOf(column.value(fld::fFldName)), layout_.leftOutColumns);
}

void SiblingEncoder::encodeGrid(const EstimateContent& content, RecordWriter& out) const
{
    // The pointers into content.detailColumns stay valid because content is const and is not
    // resized here.
    std::vector<const Row*> columns;
    for (const Row& column : content.detailColumns) {
        if (writesColumn(column))
            columns.push_back(&column);
    }
    // Only columns that are written fill slots, so left-out columns leave no gaps.
    out.writeSlots(Kind::GridLayout, columns.size(), layout_.gridSlots,
        [&](QByteArray& rec, std::size_t item, int slot) {
            grid_.encode(*columns[item], rec, slot);
        });
}

void SiblingEncoder::encodeReportList(const Row& header, RecordWriter& out) const
{
    QByteArray list;
    // Writes the gathered entries as one chunk tagged "ren", then empties the list for the next
    // chunk.
    auto flush = [&] {
        QByteArray& rec = out.start(Kind::Chunk);
        CopyTextToField(rec, v6::kChunkTagOffset, QStringLiteral("ren"));
        text::writeTextBytes(rec, v6::kChunkPayloadOffset, list.size(), list);
        out.finish();
        list.clear();
    };
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        const QString name = textOf(header.value(fld::numbered(fld::fPPat, slot)));
        if (integerOf(header.value(fld::numbered(fld::fPPatS, slot))) == 0 || name.isEmpty())
            continue;
        // Each entry is the slot number padded to three digits, then the name, then CR LF. Slot 1
        // named mitsu1 gives "001mitsu1\r\n", 11 bytes.
        const QByteArray entry = text::toCp932(
            QStringLiteral("%1%2\r\n").arg(slot, 3, 10, QLatin1Char('0')).arg(name));
        // A chunk takes entries only up to one byte under its payload size, and an entry that
        // would cross that limit starts a new chunk. An entry alone is cut to payload size minus
        // one.
        if (!list.isEmpty() && list.size() + entry.size() + 1 > v6::kChunkPayloadSize)
            flush();
        list.append(entry.left(v6::kChunkPayloadSize - 1));
    }
    if (!list.isEmpty())
        flush();
}

} // namespace rova::formats
