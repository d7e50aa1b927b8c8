/*
 * Turns an estimate into generation-6 bytes. encodeRecords writes the header records, then lines,
 * then work items, and for a whole estimate also grid layouts, memo and reports, into a
 * RecordWriter of fixed-size records, with one RecordCodec per record kind. Lines and work items
 * come from RowSources, so one path serves both encodes: the in-memory encode collects all the
 * bytes, and the streaming encode hands bytes to a ByteSink every kChunkLines lines and once at
 * the end. Options fixed at construction decide which fields the line and layout codecs skip.
 */
#include "formats/v6encoder.h"
#include "model/schema/fieldnames.h"

#include "formats/recordlayoutv6.h"
#include "formats/rowspansource.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

using namespace v6;

namespace {

int columnOf(const db::TableDef& def, const char* field)
{
    return def.fieldIndex(QString::fromLatin1(field));
}

std::initializer_list<const char*> skippedLineFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kSupplier = {fld::fHatCD};
    // Generation 2 or below, 0 included, leaves the supplier code out of line records, while 3 and
    // above keep it.
    return generation > 2 ? kNone : kSupplier;
}

std::initializer_list<const char*> skippedLayoutFields(bool withColours)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kColours = {fld::fCColor, fld::fFColor};
    // Layout colours are left out unless layoutColours asks for them.
    return withColours ? kNone : kColours;
}

/// Lines encoded between two hand-overs to a sink (about 800 KB of records).
constexpr int kChunkLines = 1024;

} // namespace

V6Encoder::V6Encoder(const V6EncodeOptions& options)
    : options_(options)
    , header1_(header1Fields(), headerDef())
    , header2_(header2Fields(), headerDef())
    , header3_(header3Fields(), headerDef())
    , line_(lineFields(), lineDef(), skippedLineFields(options.generation))
    , workItem_(workItemFields(), workItemDef())
    , gridLayout_(gridLayoutFields(), layoutDef(), skippedLayoutFields(options.layoutColours))
    , lineCodeColumn_(columnOf(lineDef(), fld::fHinCD))
{
}

QByteArray V6Encoder::encode(const EstimateContent& content) const
{
    RowSpanSource lines(content.lines);
    RowSpanSource workItems(content.workItems);
    RowSpanSource layoutRows(content.layoutRows);
    RecordWriter out(kRecordSize, erLongText, erChunk);
    // One record per line plus a few for the headers; long texts, objects and reports may still
    // grow it.
    out.reserve(qsizetype(content.lines.size()) + 8);
    // With no sink, every record stays in out until take.
    encodeRecords(content, {lines, workItems, layoutRows}, out, nullptr);
    return out.take();
}

void V6Encoder::encode(
    const EstimateContent& parts, const EstimateRowSources& rows, const ByteSink& sink) const
{
    RecordWriter out(kRecordSize, erLongText, erChunk);
    // Room for one chunk, since encodeLines empties the writer after every kChunkLines lines.
    out.reserve(kChunkLines + 8);
    encodeRecords(parts, rows, out, &sink);
    // Hands over whatever followed the last full chunk, including work items and the trailing
    // records.
    sink(out.take());
}

void V6Encoder::encodeRecords(const EstimateContent& parts, const EstimateRowSources& rows,
    RecordWriter& out, const ByteSink* sink) const
{
    encodeHeader(parts, out);
    encodeLines(rows.lines, out, sink);
    encodeSlots(erWorkItem, rows.workItems, kWorkItemSlots, workItem_, out);
    // Snapshots stop after the work items.
    if (!options_.wholeEstimate)
        return;
    encodeSlots(erGridLayout, rows.layoutRows, kGridLayoutSlots, gridLayout_, out);
    if (options_.generation > 2)
        out.writeMemo(erMemo, parts.memo, kMemoSliceSize);
    for (const EmbeddedReport& report : parts.reports)
        out.writeReport(report);
}

void V6Encoder::encodeHeader(const EstimateContent& content, RecordWriter& out) const
{
    if (options_.wholeEstimate) {
        QByteArray& rec = out.start(erHeader1);
        header1_.encode(content.header, rec);
        text::writeUInt8(rec, kTreeHiddenOffset, content.view.treeHidden ? 1 : 0);
        text::writeInt16(rec, kLayoutNoOffset, std::int16_t(content.view.layoutNo));
        out.finish();
    }
    QByteArray& part2 = out.start(erHeader2);
    header2_.encode(content.header, part2);
    if (!options_.wholeEstimate)
        text::writeText(part2, kSnapshotKeyOffset, kSnapshotKeyWidth, options_.snapshotKey);
    out.finish();
    QByteArray& rec = out.start(erHeader3);
    header3_.encode(content.header, rec);
    // Always writes kFileVersion, not the version the content was read with.
    text::writeUInt16(rec, kVersionOffset, kFileVersion);
    out.finish();
}

void V6Encoder::encodeLines(RowSource& lines, RecordWriter& out, const ByteSink* sink) const
{
    int pending = 0;
    while (const Row* line = lines.next()) {
        // Lines with an empty code are skipped and do not count towards a chunk.
        if (textOf(line->at(lineCodeColumn_)).isEmpty())
            continue;
        line_.encode(*line, out.start(erLine));
        out.finish();
        // The line's own objects are written right after its record.
        out.writeLineObjects(*line);
        // Only streamed output is split: after 1024 written lines, the bytes so far go to the sink
        // and the writer is reserved afresh.
        if (sink && ++pending == kChunkLines) {
            (*sink)(out.take());
            out.reserve(kChunkLines + 8);
            pending = 0;
        }
    }
    out.finishLineObjects();
}

void V6Encoder::encodeSlots(unsigned char kind, RowSource& rows, int perRecord,
    const RecordCodec& codec, RecordWriter& out) const
{
    const Row* row = rows.next();
    while (row) {
        QByteArray& record = out.start(kind);
        // Packs up to perRecord rows into each record; e.g. five rows with two slots each give
        // three records, the last holding one row. An empty source writes no record.
        for (int slot = 0; slot < perRecord && row; ++slot, row = rows.next())
            codec.encode(*row, record, slot);
        out.finish();
    }
}

} // namespace rova::formats
