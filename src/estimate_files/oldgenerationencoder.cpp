/*
 * Writes estimate content back as an older-generation file of fixed-size records, in the order
 * header records, lines with their pictures and URL texts, work items, grid columns, memo and
 * embedded reports. Output holds the growing byte array and one reusable record: each record is
 * begun with start, filled through the RecordCodec bindings built in the constructor or by direct
 * writes, and appended with finish. The constructor leaves out fields the target generation lacks,
 * and the steps taken depend on the layout's flags and the generation.
 */
#include "estimate_files/oldgenerationencoder.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/fixedfield.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <optional>

namespace rova::estimate_files {

namespace schema = core::schema;
using Kind = OldRecordKind;

namespace {

// These offsets mirror the decoder's long-text and chunk layouts; the two must agree for a written
// file to read back.
constexpr int kLongTextKouNoOffset = 1;
constexpr int kLongTextGyoNoOffset = 5;
constexpr int kLongTextNameOffset = 9;
constexpr int kLongTextNameWidth = 13;
constexpr int kLongTextOffset = 35;
constexpr int kLongTextWidth = 129;
constexpr int kChunkTagOffset = 1;
constexpr int kChunkSizeOffset = 5;
constexpr int kChunkPayloadOffset = 9;
constexpr int kChunkPayloadSize = 451;
constexpr int kMemoOffset = 1;
// Memo bytes written per Memo record.
constexpr int kMemoSliceSize = 344;
constexpr int kLastLineKindWritten = 10; // kinds above are payment lines
constexpr int kHighestTaxModeKept = 2;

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

std::initializer_list<const char*> skippedHeaderFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kOwnCompany = {"fSyaCD"};
    // Generations 1 and 2 leave fSyaCD out of the first header record.
    return generation > 2 ? kNone : kOwnCompany;
}

std::initializer_list<const char*> skippedLineFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kSupplier = {"fHatCD"};
    return generation > 2 ? kNone : kSupplier;
}

/// A URL text of a line waiting for a partner entry of a kind-7 record.
struct LongTextEntry {
    qint64 kouNo;
    qint64 gyoNo;
    QString text;
};

} // namespace

/// The growing file and the one zero-filled record being built.
class OldGenerationEncoder::Output {
public:
    explicit Output(int recordSize)
        : record_(recordSize, '\0')
    {
    }
    QByteArray& start(Kind kind)
    {
        // Zero-filling before each record makes every field left unwritten read back as zero. The
        // returned reference is the same buffer each time and holds the record only until the next
        // start.
        record_.fill('\0');
        record_[0] = char(kind);
        return record_;
    }
    // A record that is started but not finished never reaches the file.
    void finish() { bytes_.append(record_); }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    QByteArray record_;
};

OldGenerationEncoder::OldGenerationEncoder(const GenerationLayout& layout, int generation)
    : layout_(layout)
    , generation_(generation > 0 ? generation : layout.generation)
    , header1_(layout.header1, headerDef(), skippedHeaderFields(generation_))
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef(), skippedLineFields(generation_))
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef(),
          layout.grid == GridRecords::LayoutRows
              ? std::initializer_list<const char*>{"fCColor", "fFColor"}
              : std::initializer_list<const char*>{})
{
}

QByteArray OldGenerationEncoder::encode(const EstimateContent& content) const
{
    Output out(layout_.recordSize);
    encodeHeader(content, out);
    encodeLines(content, out);
    encodeWorkItems(content, out);
    encodeGrid(gridColumns(content), out);
    // Only generations above 2 get memo records.
    if (generation_ > 2)
        encodeMemo(content, out);
    if (layout_.longTextsAndObjects) {
        for (const EmbeddedReport& report : content.reports)
            encodeReport(report, out);
    }
    return out.take();
}

void OldGenerationEncoder::encodeHeader(const EstimateContent& content, Output& out) const
{
    header1_.encode(content.header, out.start(Kind::Header1));
    out.finish();
    QByteArray& second = out.start(Kind::Header2);
    header2_.encode(content.header, second);
    // When the layout limits it, a value above 2 in the byte at offset 16 of the second header
    // record is written as 1.
    if (layout_.limitsTaxMode && text::readUInt8(second, 16) > kHighestTaxModeKept)
        text::writeUInt8(second, 16, 1);
    out.finish();
    QByteArray& third = out.start(Kind::Header3);
    header3_.encode(content.header, third);
    // The file version is written over whatever the third header codec left at versionOffset.
    text::writeUInt16(third, layout_.versionOffset, std::uint16_t(layout_.fileVersion));
    out.finish();
}

void OldGenerationEncoder::encodeLines(const EstimateContent& content, Output& out) const
{
    // Holds the first URL of a pair until a second one arrives, so each long-text record carries
    // two entries.
    std::optional<LongTextEntry> waiting;
    auto writeLongTexts = [&](const LongTextEntry& first, const LongTextEntry* second) {
        QByteArray& rec = out.start(Kind::LongText);
        int entry = 0;
        // With no second entry the loop stops after the first, leaving the second half
        // zero-filled, where the decoder stops at its empty text.
        for (const LongTextEntry* e : {&first, second}) {
            if (!e)
                break;
            text::writeInt16(rec, kLongTextKouNoOffset + 2 * entry, std::int16_t(e->kouNo));
            text::writeInt16(rec, kLongTextGyoNoOffset + 2 * entry, std::int16_t(e->gyoNo));
            CopyTextToField(rec, kLongTextNameOffset + kLongTextNameWidth * entry, "fURL");
            text::writeZeroTerminatedText(
                rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth, e->text);
            ++entry;
        }
        out.finish();
    };

    for (const Row& line : content.lines) {
        // Lines without an fHinCD are not written at all, along with their pictures and URLs.
        if (textOf(line.value(QStringLiteral("fHinCD"))).isEmpty())
            continue;
        if (layout_.skipsPaymentLines
            && integerOf(line.value(QStringLiteral("fGyoKu"))) > kLastLineKindWritten)
            continue;
        line_.encode(line, out.start(Kind::Line));
        out.finish();
        if (!layout_.longTextsAndObjects)
            continue;
        // Picture chunks follow their line directly, because the decoder attaches a picture to the
        // most recent line.
        encodePicture(bytesOf(line.value(QStringLiteral("fImage"))), out);
        const QString url = textOf(line.value(QStringLiteral("fURL")));
        if (url.isEmpty())
            continue;
        LongTextEntry entry{integerOf(line.value(QStringLiteral("fKouNo"))),
            integerOf(line.value(QStringLiteral("fGyoNo"))), url};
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

void OldGenerationEncoder::encodePicture(const QByteArray& picture, Output& out) const
{
    // Every chunk repeats the total size; an empty picture writes no record.
    for (qsizetype at = 0; at < picture.size(); at += kChunkPayloadSize) {
        QByteArray& rec = out.start(Kind::Chunk);
        CopyTextToField(rec, kChunkTagOffset, "jpg");
        text::writeInt32(rec, kChunkSizeOffset, std::int32_t(picture.size()));
        const QByteArray piece = picture.mid(at, kChunkPayloadSize);
        // The last piece may be shorter, leaving the rest of its payload zero.
        rec.replace(kChunkPayloadOffset, piece.size(), piece);
        out.finish();
    }
}

void OldGenerationEncoder::encodeWorkItems(const EstimateContent& content, Output& out) const
{
    const std::size_t count = content.workItems.size();
    const std::size_t slotCount = std::size_t(layout_.workItemSlots);
    // Each record takes workItemSlots items; e.g. 7 items with 3 slots make 3 records, the last
    // with one filled slot, whose zero-filled slots read back with kou number 0 and end that
    // record's decoding.
    for (std::size_t first = 0; first < count; first += slotCount) {
        QByteArray& rec = out.start(Kind::WorkItem);
        for (std::size_t slot = 0; slot < slotCount && first + slot < count; ++slot)
            workItem_.encode(content.workItems[first + slot], rec, int(slot));
        out.finish();
    }
}

bool OldGenerationEncoder::writesColumn(const Row& column) const
{
    const QString name = textOf(column.value(QStringLiteral("fFldName")));
    // Columns with no name, those IsNewerField reports, and those the layout lists in
    // leftOutColumns are not written.
    if (name.isEmpty() || IsNewerField(name))
        return false;
    for (const char* leftOut : layout_.leftOutColumns) {
        if (name == QLatin1String(leftOut))
            return false;
    }
    return true;
}

std::vector<const Row*> OldGenerationEncoder::gridColumns(const EstimateContent& content) const
{
    std::vector<const Row*> columns;
    if (layout_.grid == GridRecords::DetailColumns) {
        for (const Row& column : content.detailColumns) {
            if (writesColumn(column))
                columns.push_back(&column);
        }
        return columns;
    }
    // Generation 5 knows layouts 1 and 2; layout 3 is stored as a copy of layout 1.
    auto layoutNo = [](const Row& row) { return integerOf(row.value(QStringLiteral("fPHyo"))); };
    for (const Row& row : content.layoutRows) {
        // The first row of a layout above 2 ends the scan, so rows after it are not written even
        // if they belong to layout 1 or 2.
        if (layoutNo(row) > 2)
            break;
        if (writesColumn(row))
            columns.push_back(&row);
    }
    // When the header's fPHyo is "3", one null placeholder is appended for each leading layout-1
    // column; e.g. columns of layouts 1, 1, 2 gain two placeholders.
    if (textOf(content.header.value(QStringLiteral("fPHyo"))) == QLatin1String("3")) {
        const std::size_t firstPass = columns.size();
        for (std::size_t i = 0; i < firstPass && layoutNo(*columns[i]) == 1; ++i)
            columns.push_back(nullptr); // layout 1 again, as layout 3
    }
    return columns;
}

void OldGenerationEncoder::encodeGrid(const std::vector<const Row*>& columns, Output& out) const
{
    const std::size_t count = columns.size();
    const std::size_t slotCount = std::size_t(layout_.gridSlots);
    std::size_t copied = 0; // next layout-1 column to store again as layout 3
    for (std::size_t first = 0; first < count; first += slotCount) {
        QByteArray& rec = out.start(Kind::GridLayout);
        for (std::size_t slot = 0; slot < slotCount && first + slot < count; ++slot) {
            // A placeholder is filled with the next layout-1 column in order, taken from the front
            // of the list.
            if (const Row* column = columns[first + slot]) {
                grid_.encode(*column, rec, int(slot));
                continue;
            }
            grid_.encode(*columns[copied++], rec, int(slot));
            // The slot's first field is then overwritten with 3, so the copy reads back as layout
            // 3.
            text::writeInt8(rec, layout_.gridSlot[0].offsetOf(int(slot)), 3);
        }
        out.finish();
    }
}

void OldGenerationEncoder::encodeMemo(const EstimateContent& content, Output& out) const
{
    // The memo is converted once and then sliced every 344 bytes; a slice may end inside a
    // double-byte character, which the decoder handles by joining the bytes before converting. An
    // empty memo writes no record.
    const QByteArray memo = text::toCp932(content.memo);
    for (qsizetype at = 0; at < memo.size(); at += kMemoSliceSize) {
        QByteArray& rec = out.start(Kind::Memo);
        text::writeTextBytes(rec, kMemoOffset, kMemoSliceSize, memo.mid(at, kMemoSliceSize));
        out.finish();
    }
}

void OldGenerationEncoder::encodeReport(const EmbeddedReport& report, Output& out) const
{
    // The name is cut to 255 bytes so its length fits the single length byte.
    const QByteArray name = text::toCp932(report.name).left(255);
    const QByteArray& data = report.data;
    qsizetype at = 0;
    for (bool first = true; at < data.size(); first = false) {
        QByteArray& rec = out.start(Kind::Chunk);
        CopyTextToField(rec, kChunkTagOffset, "rep");
        // The stated size counts only the data, not the name or its length byte, matching the skip
        // the decoder passes to collectObject.
        text::writeInt32(rec, kChunkSizeOffset, std::int32_t(data.size()));
        qsizetype payload = kChunkPayloadOffset;
        if (first) {
            text::writeUInt8(rec, payload, std::uint8_t(name.size()));
            rec.replace(payload + 1, name.size(), name);
            payload += 1 + name.size();
        }
        // The first record's room is 451 bytes minus the name and its length byte; e.g. a 10-byte
        // name and 1000 bytes of data give 440, 451 and 109. A report with no data writes no
        // record, so its name is not written either.
        const qsizetype take
            = std::min(kChunkPayloadOffset + kChunkPayloadSize - payload, data.size() - at);
        rec.replace(payload, take, data.mid(at, take));
        at += take;
        out.finish();
    }
}

} // namespace rova::estimate_files
