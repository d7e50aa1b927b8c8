/*
 * Writes an EstimateContent as fixed-size records through a RecordWriter, in the order the decoder
 * reads them back: header records, then each line followed by its objects, then work items packed
 * several to a record, and, for a whole estimate, grid layouts, memo and reports. V6EncodeOptions
 * decide at construction which fields the line and layout codecs leave out, and at encoding which
 * records are written. An undo snapshot drops the kind-0 header and adds its key to the second
 * header record.
 */
#include "estimate_files/v6encoder.h"

#include "estimate_files/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::estimate_files {

using namespace v6;

namespace {

int columnOf(const db::TableDef& def, const char* field)
{
    // A missing field gives -1 without a check.
    return def.fieldIndex(QString::fromLatin1(field));
}

std::initializer_list<const char*> skippedLineFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kSupplier = {"fHatCD"};
    // Generations 2 and below leave the fHatCD field out of line records.
    return generation > 2 ? kNone : kSupplier;
}

std::initializer_list<const char*> skippedLayoutFields(bool withColours)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kColours = {"fCColor", "fFColor"};
    // Colour fields are left out unless layoutColours is set.
    return withColours ? kNone : kColours;
}

} // namespace

V6Encoder::V6Encoder(const V6EncodeOptions& options)
    : options_(options)
    , header1_(header1Fields(), headerDef())
    , header2_(header2Fields(), headerDef())
    , header3_(header3Fields(), headerDef())
    , line_(lineFields(), lineDef(), skippedLineFields(options.generation))
    , workItem_(workItemFields(), workItemDef())
    , gridLayout_(gridLayoutFields(), layoutDef(), skippedLayoutFields(options.layoutColours))
    , lineCodeColumn_(columnOf(lineDef(), "fHinCD"))
{
}

QByteArray V6Encoder::encode(const EstimateContent& content) const
{
    // The writer is told the record size and the long-text and chunk kinds that line objects and
    // reports use.
    RecordWriter out(kRecordSize, erLongText, erChunk);
    out.reserve(qsizetype(content.lines.size()) + 8);
    encodeHeader(content, out);
    encodeLines(content, out);
    // Work items are packed kWorkItemSlots to a record; the callback fills one slot from one item.
    out.writeSlots(erWorkItem, content.workItems.size(), kWorkItemSlots,
        [&](QByteArray& rec, std::size_t item, int slot) {
            workItem_.encode(content.workItems[item], rec, slot);
        });
    if (options_.wholeEstimate) {
        out.writeSlots(erGridLayout, content.layoutRows.size(), kGridLayoutSlots,
            [&](QByteArray& rec, std::size_t item, int slot) {
                gridLayout_.encode(content.layoutRows[item], rec, slot);
            });
        // Memo records are written only above generation 2, matching the decoder, which reads memo
        // only when present.
        if (options_.generation > 2)
            out.writeMemo(erMemo, content.memo, kMemoSliceSize);
        for (const EmbeddedReport& report : content.reports)
            out.writeReport(report);
    }
    return out.take();
}

void V6Encoder::encodeHeader(const EstimateContent& content, RecordWriter& out) const
{
    if (options_.wholeEstimate) {
        // The kind-0 header is written only for a whole estimate; the decoder's UndoSnapshot mode
        // reads files without it.
        QByteArray& rec = out.start(erHeader1);
        header1_.encode(content.header, rec);
        text::writeUInt8(rec, kTreeHiddenOffset, content.view.treeHidden ? 1 : 0);
        text::writeInt16(rec, kLayoutNoOffset, std::int16_t(content.view.layoutNo));
        out.finish();
    }
    QByteArray& part2 = out.start(erHeader2);
    header2_.encode(content.header, part2);
    // The snapshot key goes only into snapshots, where the decoder's UndoSnapshot mode reads it
    // back.
    if (!options_.wholeEstimate)
        text::writeText(part2, kSnapshotKeyOffset, kSnapshotKeyWidth, options_.snapshotKey);
    out.finish();
    QByteArray& rec = out.start(erHeader3);
    header3_.encode(content.header, rec);
    // The version written is always kFileVersion, whatever content.version holds.
    text::writeUInt16(rec, kVersionOffset, kFileVersion);
    out.finish();
}

void V6Encoder::encodeLines(const EstimateContent& content, RecordWriter& out) const
{
    for (const Row& line : content.lines) {
        // A line with an empty code is left out together with its objects.
        if (textOf(line.at(lineCodeColumn_)).isEmpty())
            continue;
        line_.encode(line, out.start(erLine));
        out.finish();
        // Objects follow their line's record because the decoder attaches a picture to the last
        // line decoded before it.
        out.writeLineObjects(line);
    }
    // Called once after all lines.
    out.finishLineObjects();
}

} // namespace rova::estimate_files
