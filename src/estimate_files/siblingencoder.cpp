/*
 * Serialises an estimate into a byte array of fixed-size records, each zero-filled with its record
 * kind in byte 0, laid out by a SiblingLayout. encode writes, in order, the three header records,
 * the lines with their image chunks and paired URL records, the work items and grid columns packed
 * several to a record, and the memo in slices. When the layout allows long texts and objects, a
 * report list and each embedded report follow as chunks. Output owns the single record buffer
 * reused for every record, so each start must be followed by finish before the next start, or that
 * record is lost.
 */
#include "estimate_files/siblingencoder.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/fixedfield.h"
#include "estimate_files/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <optional>

namespace rova::estimate_files {

namespace {

namespace schema = core::schema;

using Kind = SiblingRecordKind;

// Offset in header records 1 and 2 where non-zero format and part-2 marks go as 16-bit values,
// over whatever a field put there.
constexpr int kMarkOffset = 328;
// Lines whose fGyoKu is 11 or more are not written.
constexpr int kPaymentLinesFrom = 11;
// With limitsTaxMode set, any fZSyori above 2 is written as 1.
constexpr int kMaxTaxMode = 2;
// Slots 1 to 10 of the fPPat and fPPatS pairs read for the report list.
constexpr int kReportSlots = 10;
// Kinds 10 and 11 are laid out as the current generation's kinds 7 and 8.
constexpr int kChunkPayloadEnd = v6::kChunkPayloadOffset + v6::kChunkPayloadSize;

const db::TableDef& def(const char* table)
{
    return schema::tableDef(table);
}

/// A URL text of a line waiting for a partner entry of a kind-10 record.
struct LongTextEntry {
    // Written as 16-bit values, so larger numbers are cut.
    qint64 kouNo;
    qint64 gyoNo;
    QString text;
};

} // namespace

/// The growing file and the one zero-filled record being built.
class SiblingEncoder::Output {
public:
    // Every record has this size; bytes no encoder sets stay zero.
    explicit Output(int recordSize)
        : record_(recordSize, '\0')
    {
    }
    // Clears the shared buffer and stamps the kind in byte 0. Each call returns the same buffer,
    // so the previous record must be finished first.
    QByteArray& start(Kind kind)
    {
        record_.fill('\0');
        record_[0] = char(kind);
        return record_;
    }
    // Appends a copy of the current record; records reach the output only here.
    void finish() { bytes_.append(record_); }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    QByteArray record_;
};

SiblingEncoder::SiblingEncoder(const SiblingLayout& layout)
    : layout_(layout)
    , header1_(layout.header1, def(schema::kHeaderTable))
    , header2_(layout.header2, def(schema::kHeaderTable))
    , header3_(layout.header3, def(schema::kHeaderTable))
    , line_(layout.line, def(schema::kLinesTable))
    , workItem_(layout.workItem, def(schema::kWorkItemsTable))
    , grid_(layout.gridSlot, def(schema::kGridLayoutTable))
{
}

QByteArray SiblingEncoder::encode(const EstimateContent& content) const
{
    Output out(layout_.recordSize);
    encodeHeader(content, out);
    encodeLines(content, out);
    encodeWorkItems(content, out);
    encodeGrid(content, out);
    encodeMemo(content, out);
    // Report lists and embedded reports are written only for layouts with longTextsAndObjects,
    // after the memo.
    if (layout_.longTextsAndObjects) {
        encodeReportList(content.header, out);
        for (const EmbeddedReport& report : content.reports) {
            // Cut to 255 CP932 bytes so the length fits the one byte put before the name: a 5-byte
            // name becomes 0x05 followed by those 5 bytes.
            const QByteArray name = text::toCp932(report.name).left(255);
            encodeObject("rep", char(name.size()) + name, report.data, out);
        }
    }
    return out.take();
}

void SiblingEncoder::encodeHeader(const EstimateContent& content, Output& out) const
{
    // Works on a copy so the tax-mode change never reaches the caller's content.
    Row header = content.header;
    const QString taxMode = QStringLiteral("fZSyori");
    // E.g. fZSyori 3 is written as 1, while 0 to 2 pass through unchanged.
    if (layout_.limitsTaxMode && integerOf(header.value(taxMode)) > kMaxTaxMode)
        header.set(taxMode, QStringLiteral("1"));

    QByteArray& part1 = out.start(Kind::Header1);
    header1_.encode(header, part1);
    // Written after the field encoding and only when non-zero, so it overwrites any field bytes at
    // 328 and 329.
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

void SiblingEncoder::encodeLines(const EstimateContent& content, Output& out) const
{
    // URLs go two per long-text record; an odd one waits here for the next line's URL.
    std::optional<LongTextEntry> waiting;
    // Entries 0 and 1 sit side by side: entry 1's numbers are 2 bytes after entry 0's, and its
    // name and text are one width further on, each entry labelled with the fixed name fURL. A null
    // second writes entry 0 only and leaves entry 1 zero.
    auto writeLongTexts = [&](const LongTextEntry& first, const LongTextEntry* second) {
        QByteArray& rec = out.start(Kind::LongText);
        int entry = 0;
        for (const LongTextEntry* e : {&first, second}) {
            if (!e)
                break;
            text::writeInt16(rec, v6::kLongTextKouNoOffset + 2 * entry, std::int16_t(e->kouNo));
            text::writeInt16(rec, v6::kLongTextGyoNoOffset + 2 * entry, std::int16_t(e->gyoNo));
            text::writeZeroTerminatedText(rec,
                v6::kLongTextNameOffset + v6::kLongTextNameWidth * entry, v6::kLongTextNameWidth,
                QStringLiteral("fURL"));
            text::writeZeroTerminatedText(
                rec, v6::kLongTextOffset + v6::kLongTextWidth * entry, v6::kLongTextWidth, e->text);
            ++entry;
        }
        out.finish();
    };

    for (const Row& line : content.lines) {
        // Lines without an item code, or with a kind of 11 or more, write nothing, not even their
        // image or URL.
        if (textOf(line.value(QStringLiteral("fHinCD"))).isEmpty()
            || integerOf(line.value(QStringLiteral("fGyoKu"))) >= kPaymentLinesFrom)
            continue;
        encodeLine(line, out);
        if (!layout_.longTextsAndObjects)
            continue;
        // encodeObject writes no chunk for empty data, so a line without an image adds no record
        // here.
        encodeObject("jpg", {}, bytesOf(line.value(QStringLiteral("fImage"))), out);
        const QString url = textOf(line.value(QStringLiteral("fURL")));
        if (url.isEmpty())
            continue;
        LongTextEntry entry{integerOf(line.value(QStringLiteral("fKouNo"))),
            integerOf(line.value(QStringLiteral("fGyoNo"))), url};
        // E.g. URLs on three lines give one record holding the first two, then the third alone
        // after the loop.
        if (!waiting) {
            waiting = std::move(entry);
            continue;
        }
        writeLongTexts(*waiting, &entry);
        waiting.reset();
    }
    if (waiting)
        writeLongTexts(*waiting, nullptr);
}

void SiblingEncoder::encodeLine(const Row& line, Output& out) const
{
    QByteArray& rec = out.start(Kind::Line);
    line_.encode(line, rec);
    // Item codes and work-item references lie in different places.
    const qint64 code = integerOf(line.value(QStringLiteral("fHinCD")));
    // Codes above 999 go to itemCodeOffset, others to subItemCodeOffset: 1500 to the former, 42 to
    // the latter. Written after line_.encode, it overwrites any field bytes there.
    const int offset = code > 999 ? layout_.itemCodeOffset : layout_.subItemCodeOffset;
    text::writeInt32(rec, offset, std::int32_t(code));
    out.finish();
}

// Splits data across chunk records that each carry the tag and the full data size; only the first
// chunk puts prefix ahead of the data. With a payload of P bytes and an n-byte prefix, the first
// chunk takes P − n data bytes and each later one up to P. Empty data writes nothing, prefix
// included.
void SiblingEncoder::encodeObject(
    const char* tag, QByteArrayView prefix, const QByteArray& data, Output& out) const
{
    qsizetype at = 0;
    for (bool first = true; at < data.size(); first = false) {
        QByteArray& rec = out.start(Kind::Chunk);
        CopyTextToField(rec, v6::kChunkTagOffset, QString::fromLatin1(tag));
        text::writeInt32(rec, v6::kChunkSizeOffset, std::int32_t(data.size()));
        qsizetype payload = v6::kChunkPayloadOffset;
        if (first) {
            text::writeTextBytes(rec, payload, prefix.size(), prefix);
            payload += prefix.size();
        }
        const qsizetype take = std::min(kChunkPayloadEnd - payload, data.size() - at);
        text::writeTextBytes(rec, payload, take, QByteArrayView(data).sliced(at, take));
        at += take;
        out.finish();
    }
}

// Packs workItemSlots items to a record: five items in two slots give three records, the last with
// slot 1 left zero. No items, no record.
void SiblingEncoder::encodeWorkItems(const EstimateContent& content, Output& out) const
{
    const std::size_t count = content.workItems.size();
    const auto slotCount = std::size_t(layout_.workItemSlots);
    for (std::size_t first = 0; first < count; first += slotCount) {
        QByteArray& rec = out.start(Kind::WorkItem);
        for (std::size_t slot = 0; slot < slotCount && first + slot < count; ++slot)
            workItem_.encode(content.workItems[first + slot], rec, int(slot));
        out.finish();
    }
}

// Drops unnamed columns, those IsNewerField accepts, and any name in the layout's leftOutColumns.
bool SiblingEncoder::writesColumn(const Row& column) const
{
    const QString name = textOf(column.value(QStringLiteral("fFldName")));
    if (name.isEmpty() || IsNewerField(name))
        return false;
    for (const char* leftOut : layout_.leftOutColumns) {
        if (name == QLatin1String(leftOut))
            return false;
    }
    return true;
}

// Packs the kept columns gridSlots to a record: 20 columns in 17 slots give two records, the
// second holding three.
void SiblingEncoder::encodeGrid(const EstimateContent& content, Output& out) const
{
    std::vector<const Row*> columns;
    for (const Row& column : content.detailColumns) {
        if (writesColumn(column))
            columns.push_back(&column);
    }
    const auto slotCount = std::size_t(layout_.gridSlots);
    for (std::size_t first = 0; first < columns.size(); first += slotCount) {
        QByteArray& rec = out.start(Kind::GridLayout);
        for (std::size_t slot = 0; slot < slotCount && first + slot < columns.size(); ++slot)
            grid_.encode(*columns[first + slot], rec, int(slot));
        out.finish();
    }
}

// Cuts the CP932 memo into memoSliceSize-byte pieces written from offset 1: 1000 bytes in 400-byte
// slices give 400, 400 and 200. An empty memo writes no record.
void SiblingEncoder::encodeMemo(const EstimateContent& content, Output& out) const
{
    const QByteArray memo = text::toCp932(content.memo);
    const int slice = layout_.memoSliceSize;
    for (qsizetype at = 0; at < memo.size(); at += slice) {
        QByteArray& rec = out.start(Kind::Memo);
        text::writeTextBytes(rec, 1, slice, memo.mid(at, slice));
        out.finish();
    }
}

// Lists each slot whose fPPatS is non-zero and fPPat non-empty as a zero-padded three-digit slot
// number, the name and CRLF, e.g. slot 7 named Summary gives "007Summary" and CRLF, packed into
// "ren" chunks.
void SiblingEncoder::encodeReportList(const Row& header, Output& out) const
{
    QByteArray list;
    auto flush = [&] {
        QByteArray& rec = out.start(Kind::Chunk);
        CopyTextToField(rec, v6::kChunkTagOffset, QStringLiteral("ren"));
        text::writeTextBytes(rec, v6::kChunkPayloadOffset, list.size(), list);
        out.finish();
        list.clear();
    };
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        const QString name = textOf(header.value(QStringLiteral("fPPat%1").arg(slot)));
        if (integerOf(header.value(QStringLiteral("fPPatS%1").arg(slot))) == 0 || name.isEmpty())
            continue;
        const QByteArray entry = text::toCp932(
            QStringLiteral("%1%2\r\n").arg(slot, 3, 10, QLatin1Char('0')).arg(name));
        // Starts a new chunk when the entry would leave no spare byte in the payload; a single
        // entry is cut to the payload size minus one.
        if (!list.isEmpty() && list.size() + entry.size() + 1 > v6::kChunkPayloadSize)
            flush();
        list.append(entry.left(v6::kChunkPayloadSize - 1));
    }
    // Nothing is written when no slot qualifies.
    if (!list.isEmpty())
        flush();
}

} // namespace rova::estimate_files
