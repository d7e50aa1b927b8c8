/*
 * Turns an EstimateContent into the fixed-size records of one generation. encodeRecords always
 * writes the header records, the lines and the work items. Only a whole estimate adds the grid
 * layouts, then the memo unless reduced, then the report list and the embedded report files for
 * generations with long texts and objects. RecordWriter gathers the records. The in-memory encode
 * returns them all at once, while the sink form hands over chunks during the lines and the rest at
 * the end. Each RowSource is read once, front to back.
 */
#include "formats/generationencoder.h"
#include "model/schema/fieldnames.h"

#include "formats/fixedfield.h"
#include "formats/recordlayoutv6.h"
#include "formats/rowspansource.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <cstring>

namespace rova::formats {

namespace {

int columnOf(const db::TableDef& def, const char* field)
{
    return def.fieldIndex(QString::fromLatin1(field));
}

constexpr const char* kSupplierCode[] = {fld::fHatCD};
constexpr const char* kColours[] = {fld::fCColor, fld::fFColor};

/// Lines encoded between two hand-overs to a sink (about 800 KB of records), fewer when their
/// pictures make the records pass kChunkBytes: a chunk holds at most one picture more.
constexpr int kChunkLines = 1024;
// kChunkBytes is 1,048,576 bytes.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;
constexpr int kLastLineKindWritten = 10; // kinds above are payment lines
// Layouts with a TaxModeLimit store any tax mode above 2 as 1.
constexpr int kHighestTaxMode = 2;
constexpr int kReportSlots = 10;

std::span<const char* const> colourFields(const GenerationLayout& layout, bool withColours)
{
    // Detail-column grids, and callers asking for colours, keep the colour fields. Otherwise both
    // are left out of the grid slots.
    if (layout.grid == GridRecords::DetailColumns || withColours)
        return {};
    return kColours;
}

/// Offset of fZSyori in kind 1 of `layout`, or -1.
int taxModeOffset(const GenerationLayout& layout)
{
    // The result is -1 when kind 1 has no fZSyori field; only StoredByte layouts read at this
    // offset.
    for (const RecordField& field : layout.header2) {
        if (std::strcmp(field.name, fld::fZSyori) == 0)
            return field.offset;
    }
    return -1;
}

} // namespace

// A reduced encode leaves out the layout's reducedHeaderLeftOut fields of kind 0 and the supplier
// code of the lines.
GenerationEncoder::GenerationEncoder(const GenerationLayout& layout, const EncodeOptions& options)
    : layout_(layout)
    , options_(options)
    , header1_(layout.header1, headerDef(),
          options.reduced ? layout.reducedHeaderLeftOut : std::span<const char* const>())
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef(),
          options.reduced ? std::span<const char* const>(kSupplierCode)
                          : std::span<const char* const>())
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef(), colourFields(layout, options.layoutColours))
    , lineCodeColumn_(columnOf(lineDef(), fld::fHinCD))
    , lineKindColumn_(columnOf(lineDef(), fld::fGyoKu))
    , taxModeOffset_(taxModeOffset(layout))
{
}

QByteArray GenerationEncoder::encode(const EstimateContent& content) const
{
    RowSpanSource lines(content.lines);
    RowSpanSource workItems(content.workItems);
    RowSpanSource layoutRows(content.layoutRows);
    RecordWriter out(layout_);
    // The reserve is one record per line plus a few for headers and trailers.
    out.reserve(qsizetype(content.lines.size()) + 8);
    encodeRecords(content, {lines, workItems, layoutRows}, out, nullptr);
    return out.take();
}

void GenerationEncoder::encode(
    const EstimateContent& parts, const EstimateRowSources& rows, const ByteSink& sink) const
{
    RecordWriter out(layout_);
    out.reserve(kChunkLines + 8);
    encodeRecords(parts, rows, out, &sink);
    // The records after the last chunk go to the sink here, so the sink is called at least once,
    // even for an empty estimate.
    sink(out.take());
}

void GenerationEncoder::encodeRecords(const EstimateContent& parts, const EstimateRowSources& rows,
    RecordWriter& out, const ByteSink* sink) const
{
    encodeHeader(parts, out);
    encodeLines(rows.lines, out, sink);
    encodeSlots(
        quint8(RecordKind::WorkItem), rows.workItems, layout_.workItemSlots, workItem_, out);
    // When wholeEstimate is not set, the output ends after the work items: no grid, memo or
    // reports.
    if (!options_.wholeEstimate)
        return;
    encodeGrid(parts, rows.layoutRows, out);
    if (!options_.reduced)
        out.writeMemo(RecordKind::Memo, parts.memo, layout_.memoSliceSize);
    if (!layout_.longTextsAndObjects)
        return;
    if (layout_.writesReportList)
        encodeReportList(parts.header, out);
    for (const EmbeddedReport& report : parts.reports)
        out.writeReport(report);
}

void GenerationEncoder::encodeHeader(const EstimateContent& content, RecordWriter& out) const
{
    std::optional<Row> limited;
    static const QString kTaxMode = fld::fZSyori;
    // HeaderValue layouts cap the tax mode on a copy of the header, so content stays untouched;
    // for example, 3 is written as "1".
    if (layout_.taxModeLimit == TaxModeLimit::HeaderValue
        && integerOf(content.header.value(kTaxMode)) > kHighestTaxMode) {
        limited = content.header;
        limited->set(kTaxMode, QStringLiteral("1"));
    }
    const Row& header = limited ? *limited : content.header;
    // Kind 0 is written only for a whole estimate, so a snapshot starts with kind 1.
    if (options_.wholeEstimate) {
        QByteArray& rec = out.start(RecordKind::Header1);
        header1_.encode(header, rec);
        if (const int at = layout_.viewStateOffset) {
            text::writeUInt8(rec, at, content.view.treeHidden ? 1 : 0);
            text::writeInt16(rec, at + 1, std::int16_t(content.view.layoutNo));
        }
        if (layout_.header1Mark)
            text::writeInt16(rec, kMarkOffset, std::int16_t(layout_.header1Mark));
        out.finish();
    }
    encodeHeader2(header, out);
    QByteArray& rec = out.start(RecordKind::Header3);
    header3_.encode(header, rec);
    // A fileVersion of 0 leaves the version field as the codec wrote it.
    if (layout_.fileVersion)
        text::writeUInt16(rec, layout_.versionOffset, std::uint16_t(layout_.fileVersion));
    out.finish();
}

void GenerationEncoder::encodeHeader2(const Row& header, RecordWriter& out) const
{
    QByteArray& rec = out.start(RecordKind::Header2);
    header2_.encode(header, rec);
    // StoredByte layouts check the byte after encoding; for example, a stored 5 becomes 1.
    if (layout_.taxModeLimit == TaxModeLimit::StoredByte
        && text::readUInt8(rec, taxModeOffset_) > kHighestTaxMode)
        text::writeUInt8(rec, taxModeOffset_, 1);
    if (layout_.header2Mark)
        text::writeInt16(rec, kMarkOffset, std::int16_t(layout_.header2Mark));
    // A snapshot carries its key in kind 1, where the decoder reads it back.
    if (!options_.wholeEstimate)
        text::writeText(
            rec, layout_.snapshotKeyOffset, layout_.snapshotKeyWidth, options_.snapshotKey);
    out.finish();
}

bool GenerationEncoder::writesLine(const Row& line) const
{
    // Lines without an item code are never written. Where the layout skips payment lines, lines of
    // kind above 10 are dropped as well.
    if (textOf(line.at(lineCodeColumn_)).isEmpty())
        return false;
    return !layout_.skipsPaymentLines
        || integerOf(line.at(lineKindColumn_)) <= kLastLineKindWritten;
}

void GenerationEncoder::encodeLines(RowSource& lines, RecordWriter& out, const ByteSink* sink) const
{
    int pending = 0;
    while (const Row* line = lines.next()) {
        if (!writesLine(*line))
            continue;
        encodeLine(*line, out);
        if (layout_.longTextsAndObjects)
            out.writeLineObjects(*line);
        // With small records a chunk goes after 1024 lines. A large picture sends one sooner,
        // right after the line that passed 1 MiB.
        if (sink && (++pending == kChunkLines || out.pendingBytes() >= kChunkBytes)) {
            (*sink)(out.take());
            out.reserve(kChunkLines + 8);
            pending = 0;
        }
    }
    out.finishLineObjects();
}

void GenerationEncoder::encodeLine(const Row& line, RecordWriter& out) const
{
    QByteArray& rec = out.start(RecordKind::Line);
    line_.encode(line, rec);
    if (layout_.itemCodeOffset) {
        // Item codes and work-item references lie in different places.
        const qint64 code = integerOf(line.at(lineCodeColumn_));
        const int offset = code > 999 ? layout_.itemCodeOffset : layout_.subItemCodeOffset;
        text::writeInt32(rec, offset, std::int32_t(code));
    }
    out.finish();
}

void GenerationEncoder::encodeSlots(unsigned char kind, RowSource& rows, int perRecord,
    const RecordCodec& codec, RecordWriter& out) const
{
    // Seven rows with three slots per record give records of 3, 3 and 1 rows. No rows give no
    // record at all.
    const Row* row = rows.next();
    while (row) {
        QByteArray& record = out.start(kind);
        for (int slot = 0; slot < perRecord && row; ++slot, row = rows.next())
            codec.encode(*row, record, slot);
        out.finish();
    }
}

bool GenerationEncoder::writesColumn(const Row& column) const
{
    return IsColumnWritten(textOf(column.value(fld::fFldName)), layout_.leftOutColumns);
}

void GenerationEncoder::encodeGrid(
    const EstimateContent& parts, RowSource& layoutRows, RecordWriter& out) const
{
    const auto kind = quint8(RecordKind::GridLayout);
    // LayoutRows writes the rows as given; the other grids choose their columns first.
    if (layout_.grid == GridRecords::LayoutRows) {
        encodeSlots(kind, layoutRows, layout_.gridSlots, grid_, out);
        return;
    }
    std::vector<Row> columns;
    if (layout_.grid == GridRecords::KnownLayoutRows) {
        columns = knownLayoutColumns(parts.header, layoutRows);
    } else {
        for (const Row& column : parts.detailColumns) {
            if (writesColumn(column))
                columns.push_back(column);
        }
    }
    RowSpanSource gridRows(columns);
    encodeSlots(kind, gridRows, layout_.gridSlots, grid_, out);
}

std::vector<Row> GenerationEncoder::knownLayoutColumns(
    const Row& header, RowSource& layoutRows) const
{
    auto layoutNo = [](const Row& row) { return integerOf(row.value(fld::fPHyo)); };
    std::vector<Row> columns;
    while (const Row* row = layoutRows.next()) {
        // The loop stops at the first row whose layout number is above 2, so later rows are not
        // read.
        if (layoutNo(*row) > 2)
            break;
        if (writesColumn(*row))
            columns.push_back(*row);
    }
    // Layouts 1 and 2 are known; layout 3 is stored as a copy of layout 1.
    if (textOf(header.value(fld::fPHyo)) == QLatin1String("3")) {
        const std::size_t firstPass = columns.size();
        // Only the leading run of layout-1 columns is copied. For example, columns of layouts 1,
        // 1, 2 add two copies numbered 3.
        for (std::size_t i = 0; i < firstPass && layoutNo(columns[i]) == 1; ++i) {
            Row copy = columns[i];
            copy.set(fld::fPHyo, qint64(3));
            columns.push_back(std::move(copy));
        }
    }
    return columns;
}

void GenerationEncoder::encodeReportList(const Row& header, RecordWriter& out) const
{
    QByteArray list;
    auto flush = [&] {
        QByteArray& rec = out.start(layout_.chunkKind);
        CopyTextToField(rec, v6::kChunkTagOffset, QStringLiteral("ren"));
        text::writeTextBytes(rec, v6::kChunkPayloadOffset, list.size(), list);
        out.finish();
        list.clear();
    };
    for (int slot = 1; slot <= kReportSlots; ++slot) {
        const QString name = textOf(header.value(fld::numbered(fld::fPPat, slot)));
        if (integerOf(header.value(fld::numbered(fld::fPPatS, slot))) == 0 || name.isEmpty())
            continue;
        // An entry is the slot number padded to three digits, then the name, then CRLF; for
        // example, slot 2 with "Est" gives "002Est\r\n".
        const QByteArray entry = text::toCp932(
            QStringLiteral("%1%2\r\n").arg(slot, 3, 10, QLatin1Char('0')).arg(name));
        // A new chunk starts when an entry plus one byte would overflow the payload. An entry
        // longer than the payload minus one is cut to fit.
        if (!list.isEmpty() && list.size() + entry.size() + 1 > v6::kChunkPayloadSize)
            flush();
        list.append(entry.left(v6::kChunkPayloadSize - 1));
    }
    // No list chunk is written when no flagged slot has a name.
    if (!list.isEmpty())
        flush();
}

} // namespace rova::formats
