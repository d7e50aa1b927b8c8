#include "estimate_files/v6encoder.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::estimate_files {

using namespace v6;
namespace schema = core::schema;

namespace {

const db::TableDef& headerDef()
{
    return schema::tableDef(schema::kHeaderTable);
}
const db::TableDef& lineDef()
{
    return schema::tableDef(schema::kLinesTable);
}
const db::TableDef& workItemDef()
{
    return schema::tableDef(schema::kWorkItemsTable);
}
const db::TableDef& layoutDef()
{
    return schema::tableDef(schema::kGridLayoutTable);
}

int columnOf(const db::TableDef& def, const char* field)
{
    return def.fieldIndex(QString::fromLatin1(field));
}

std::initializer_list<const char*> skippedLineFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kSupplier = {"fHatCD"};
    return generation > 2 ? kNone : kSupplier;
}

std::initializer_list<const char*> skippedLayoutFields(bool withColours)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kColours = {"fCColor", "fFColor"};
    return withColours ? kNone : kColours;
}

/// A URL text of a line waiting for a partner entry of a kind-7 record.
struct LongTextEntry {
    qint64 kouNo;
    qint64 gyoNo;
    QString text;
};

} // namespace

/// The growing file and the one zero-filled record being built.
class V6Encoder::Output {
public:
    explicit Output(qsizetype expectedRecords)
        : record_(kRecordSize, '\0')
    {
        bytes_.reserve(expectedRecords * kRecordSize);
    }

    /// A zero-filled record of `kind`.
    QByteArray& start(TEstimateRecordKind kind)
    {
        record_.fill('\0');
        record_[0] = char(kind);
        return record_;
    }
    void finish() { bytes_.append(record_); }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    QByteArray record_;
};

V6Encoder::V6Encoder(const V6EncodeOptions& options)
    : options_(options)
    , header1_(header1Fields(), headerDef())
    , header2_(header2Fields(), headerDef())
    , header3_(header3Fields(), headerDef())
    , line_(lineFields(), lineDef(), skippedLineFields(options.generation))
    , workItem_(workItemFields(), workItemDef())
    , gridLayout_(gridLayoutFields(), layoutDef(), skippedLayoutFields(options.layoutColours))
    , lineCodeColumn_(columnOf(lineDef(), "fHinCD"))
    , lineKouNoColumn_(columnOf(lineDef(), "fKouNo"))
    , lineGyoNoColumn_(columnOf(lineDef(), "fGyoNo"))
    , urlColumn_(columnOf(lineDef(), "fURL"))
    , imageColumn_(columnOf(lineDef(), "fImage"))
{
}

QByteArray V6Encoder::encode(const EstimateContent& content) const
{
    Output out(qsizetype(content.lines.size()) + 8);
    encodeHeader(content, out);
    encodeLines(content, out);
    encodeWorkItems(content, out);
    if (options_.wholeEstimate) {
        encodeLayouts(content, out);
        if (options_.generation > 2)
            encodeMemo(content, out);
        for (const EmbeddedReport& report : content.reports)
            encodeReport(report, out);
    }
    return out.take();
}

void V6Encoder::encodeHeader(const EstimateContent& content, Output& out) const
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
    text::writeUInt16(rec, kVersionOffset, kFileVersion);
    out.finish();
}

void V6Encoder::encodeLines(const EstimateContent& content, Output& out) const
{
    std::optional<LongTextEntry> waiting;
    auto writeLongTexts = [&](const LongTextEntry& first, const LongTextEntry* second) {
        QByteArray& rec = out.start(erLongText);
        int entry = 0;
        for (const LongTextEntry* e : {&first, second}) {
            if (!e)
                break;
            text::writeInt16(rec, kLongTextKouNoOffset + 2 * entry, std::int16_t(e->kouNo));
            text::writeInt16(rec, kLongTextGyoNoOffset + 2 * entry, std::int16_t(e->gyoNo));
            text::writeZeroTerminatedText(rec, kLongTextNameOffset + kLongTextNameWidth * entry,
                kLongTextNameWidth, QStringLiteral("fURL"));
            text::writeZeroTerminatedText(
                rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth, e->text);
            ++entry;
        }
        out.finish();
    };

    for (const Row& line : content.lines) {
        if (textOf(line.at(lineCodeColumn_)).isEmpty())
            continue;
        line_.encode(line, out.start(erLine));
        out.finish();
        const QByteArray picture = bytesOf(line.at(imageColumn_));
        for (qsizetype at = 0; at < picture.size(); at += kChunkPayloadSize) {
            QByteArray& rec = out.start(erChunk);
            text::writeTextBytes(rec, kChunkTagOffset, kChunkTagWidth, "jpg");
            text::writeInt32(rec, kChunkSizeOffset, std::int32_t(picture.size()));
            text::writeTextBytes(rec, kChunkPayloadOffset, kChunkPayloadSize,
                QByteArrayView(picture).sliced(
                    at, std::min<qsizetype>(kChunkPayloadSize, picture.size() - at)));
            out.finish();
        }
        const QString url = textOf(line.at(urlColumn_));
        if (url.isEmpty())
            continue;
        LongTextEntry entry{
            integerOf(line.at(lineKouNoColumn_)), integerOf(line.at(lineGyoNoColumn_)), url};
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

void V6Encoder::encodeWorkItems(const EstimateContent& content, Output& out) const
{
    const std::size_t count = content.workItems.size();
    for (std::size_t first = 0; first < count; first += kWorkItemSlots) {
        QByteArray& rec = out.start(erWorkItem);
        for (std::size_t slot = 0; slot < kWorkItemSlots && first + slot < count; ++slot)
            workItem_.encode(content.workItems[first + slot], rec, int(slot));
        out.finish();
    }
}

void V6Encoder::encodeLayouts(const EstimateContent& content, Output& out) const
{
    const std::size_t count = content.layoutRows.size();
    for (std::size_t first = 0; first < count; first += kGridLayoutSlots) {
        QByteArray& rec = out.start(erGridLayout);
        for (std::size_t slot = 0; slot < kGridLayoutSlots && first + slot < count; ++slot)
            gridLayout_.encode(content.layoutRows[first + slot], rec, int(slot));
        out.finish();
    }
}

void V6Encoder::encodeMemo(const EstimateContent& content, Output& out) const
{
    const QByteArray memo = text::toCp932(content.memo);
    for (qsizetype at = 0; at < memo.size(); at += kMemoSliceSize) {
        QByteArray& rec = out.start(erMemo);
        text::writeTextBytes(rec, kMemoOffset, kMemoSliceSize, memo.mid(at, kMemoSliceSize));
        out.finish();
    }
}

void V6Encoder::encodeReport(const EmbeddedReport& report, Output& out) const
{
    const QByteArray name = text::toCp932(report.name).left(255);
    const QByteArray& data = report.data;
    qsizetype at = 0;
    for (bool first = true; at < data.size(); first = false) {
        QByteArray& rec = out.start(erChunk);
        text::writeTextBytes(rec, kChunkTagOffset, kChunkTagWidth, "rep");
        text::writeInt32(rec, kChunkSizeOffset, std::int32_t(data.size()));
        qsizetype payload = kChunkPayloadOffset;
        if (first) {
            text::writeUInt8(rec, payload, std::uint8_t(name.size()));
            text::writeTextBytes(rec, payload + 1, name.size(), name);
            payload += 1 + name.size();
        }
        const qsizetype take
            = std::min(kChunkPayloadOffset + kChunkPayloadSize - payload, data.size() - at);
        text::writeTextBytes(rec, payload, take, QByteArrayView(data).sliced(at, take));
        at += take;
        out.finish();
    }
}

} // namespace rova::estimate_files
