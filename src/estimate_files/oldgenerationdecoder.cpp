/*
 * Turns an older-generation estimate file, a run of fixed-size records that each begin with a kind
 * byte, into header, line, work-item, grid and memo content. decode resets the per-file state,
 * checks that the first record is a header record and hands every record to decodeRecord, whose
 * per-kind decoders use the RecordCodec bindings built in the constructor. Lines are indexed by
 * their kou and gyo numbers so later long-text records can find them, and chunk records attach to
 * the most recent line, so records must be read in file order. Memo slices are gathered as bytes
 * and converted once at the end.
 */
#include "estimate_files/oldgenerationdecoder.h"

#include "core/currency.h"
#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/estimatefileerror.h"
#include "estimate_files/nullnumbers.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QFileInfo>

namespace rova::estimate_files {

namespace schema = core::schema;
using Kind = OldRecordKind;

namespace {

// Kinds 7 and 8 lie where the current generation has them.
constexpr int kLongTextEntries = 2;
// A long-text record holds two entries side by side, each with an int16 kou number, an int16 gyo
// number, a 13-byte field name and a 129-byte text; the second entry's fields lie at 3, 7, 22 and
// 164.
constexpr int kLongTextKouNoOffset = 1;
constexpr int kLongTextGyoNoOffset = 5;
constexpr int kLongTextNameOffset = 9;
constexpr int kLongTextNameWidth = 13;
constexpr int kLongTextOffset = 35;
constexpr int kLongTextWidth = 129;
// A chunk record holds a 4-byte tag, an int32 total object size at 5 and up to 451 payload bytes
// from 9; a larger object continues in the following chunk records with the same tag.
constexpr int kChunkTagOffset = 1;
constexpr int kChunkTagWidth = 4;
constexpr int kChunkSizeOffset = 5;
constexpr int kChunkPayloadOffset = 9;
constexpr int kChunkPayloadSize = 451;
constexpr int kMemoOffset = 1;
constexpr int kLineCodeOffset = 5;
constexpr int kTaxLineKind = 4;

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

// Packs both numbers into one key of 16 bits each, the width the long-text records store them in;
// e.g. kou 2 and gyo 5 give 0x00020005. Only the low 16 bits of each number count.
quint32 lineKey(qint64 kouNo, qint64 gyoNo)
{
    return (quint32(quint16(kouNo)) << 16) | quint16(gyoNo);
}

QByteArray chunkTag(QByteArrayView record)
{
    return text::readTextBytes(record, kChunkTagOffset, kChunkTagWidth);
}

/// A name taken from a file reduced to its base name, so it cannot leave its folder.
QString baseName(const QString& name)
{
    QString cleaned = name;
    // Backslashes become slashes so QFileInfo drops folders written either way; e.g. "sub\\a.rep"
    // gives "a.rep", while a bare ".." gives an empty name, which decodeChunk drops.
    cleaned.replace(u'\\', u'/');
    cleaned = QFileInfo(cleaned).fileName();
    return cleaned == QLatin1String("..") ? QString() : cleaned;
}

/// A float field taken to four decimals (the oldest generations' rates and totals).
void roundToFourDecimals(Row& row, const char* name)
{
    FieldValue& value = row.at(row.column(QString::fromLatin1(name)));
    // Only a double is rounded; a null, or a number Currency::fromDouble rejects, is left as it
    // was.
    if (const double* number = std::get_if<double>(&value)) {
        if (const std::optional<core::Currency> amount = core::Currency::fromDouble(*number))
            value = amount->toDouble();
    }
}

} // namespace

OldGenerationDecoder::OldGenerationDecoder(const GenerationLayout& layout, bool withLayouts)
    : layout_(layout)
    , withLayouts_(withLayouts)
    , header1_(layout.header1, headerDef())
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef())
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef(), {"fCColor", "fFColor"})
{
}

OldGenerationDecoder::Status OldGenerationDecoder::decode(
    QByteArrayView file, EstimateContent& content)
{
    file_ = file;
    // Integer division drops a trailing partial record; e.g. 1000 bytes of 400-byte records give 2
    // records.
    recordCount_ = int(file.size() / layout_.recordSize);
    // All per-file state is reset here, so one decoder can decode several files in turn.
    lineIndex_.clear();
    lastLine_ = -1;
    layoutNo_ = 1;
    layoutPosition_ = 1;
    memoBytes_.clear();
    // An empty file, or one whose first record is not a Header1 record, is rejected before
    // anything is written into content.
    if (recordCount_ == 0 || text::readUInt8(record(0), 0) != quint8(Kind::Header1))
        return Status::NotEstimateFile;
    // decodeRecord may move index forward past continuation chunk records it has consumed, so the
    // loop resumes after them.
    for (int index = 0; index < recordCount_; ++index)
        decodeRecord(index, content);
    // Closes the last layout group with a row-less step, as decodeLayoutRows does at each change
    // of layout number.
    if (withLayouts_ && layout_.grid == GridRecords::LayoutRows && !content.layoutRows.empty())
        content.layoutSteps.push_back({std::nullopt, layoutNo_, layoutPosition_});
    // Memo slices may split a double-byte character: decode them joined.
    content.memo = text::fromCp932(memoBytes_);
    return Status::Decoded;
}

QByteArrayView OldGenerationDecoder::record(int index) const
{
    return file_.sliced(qsizetype(index) * layout_.recordSize, layout_.recordSize);
}

void OldGenerationDecoder::decodeRecord(int& index, EstimateContent& content)
{
    const QByteArrayView rec = record(index);
    switch (Kind(text::readUInt8(rec, 0))) {
    case Kind::Header1:
        decodeHeader1(rec, content);
        break;
    case Kind::Header2:
        decodeHeader2(rec, content);
        break;
    case Kind::Header3:
        decodeHeader3(rec, content);
        break;
    case Kind::Line:
        decodeLine(rec, content);
        break;
    case Kind::WorkItem:
        decodeWorkItems(rec, content);
        break;
    case Kind::GridLayout:
        // Grid records are read only when layouts were asked for: as grouped layout rows for
        // LayoutRows layouts, otherwise as the editor's detail columns.
        if (withLayouts_ && layout_.grid == GridRecords::LayoutRows)
            decodeLayoutRows(rec, content);
        else if (withLayouts_)
            decodeDetailColumns(rec, content);
        break;
    case Kind::Memo:
        // Slices are joined as raw bytes here; their conversion waits until the whole file is
        // read.
        memoBytes_ += text::readTextBytes(rec, kMemoOffset, layout_.memoReadWidth);
        break;
    case Kind::LongText:
        if (layout_.longTextsAndObjects)
            decodeLongTexts(rec, content);
        break;
    case Kind::Chunk:
        // index is passed on by reference so a multi-record object is consumed in one call.
        if (layout_.longTextsAndObjects)
            decodeChunk(index, content);
        break;
    default:
        break; // unknown kinds are skipped
    }
}

void OldGenerationDecoder::decodeHeader1(QByteArrayView rec, EstimateContent& content) const
{
    // A second Header1 record aborts decoding with a message for the user; content keeps what was
    // decoded before it.
    if (content.hasHeader)
        throw EstimateFileError(QStringLiteral("ｺｰﾄﾞ番号が重複しています"));
    content.hasHeader = true;
    header1_.decode(rec, content.header);
    if (isNull(content.header.value(QStringLiteral("fSyaCD"))))
        content.header.set(QStringLiteral("fSyaCD"), qint64(0));
}

void OldGenerationDecoder::decodeHeader2(QByteArrayView rec, EstimateContent& content) const
{
    header2_.decode(rec, content.header);
    const int orderState = content.header.column(QStringLiteral("fJyuKu"));
    // integerOf reads null as 0, so a null or zero order state becomes the text "1".
    if (integerOf(content.header.at(orderState)) == 0)
        content.header.at(orderState) = QStringLiteral("1");
}

void OldGenerationDecoder::decodeHeader3(QByteArrayView rec, EstimateContent& content) const
{
    header3_.decode(rec, content.header);
    content.version = text::readUInt16(rec, layout_.versionOffset);
    // Generations that round bring the header's two rates to four decimals and reset fSouKin to 0.
    if (layout_.roundsRatesOnReading) {
        roundToFourDecimals(content.header, "fBuKin");
        roundToFourDecimals(content.header, "fBuGen");
        content.header.set(QStringLiteral("fSouKin"), 0.0);
    }
}

void OldGenerationDecoder::decodeLine(QByteArrayView rec, EstimateContent& content)
{
    // The row is appended before decoding so lastLine_ and lineIndex_ can refer to its position.
    Row& line = content.lines.emplace_back(lineDef());
    line_.decode(rec, line);
    // fSHin is taken from the int32 at offset 5 directly, outside the line codec's fields.
    line.set(QStringLiteral("fSHin"), qint64(text::readInt32(rec, kLineCodeOffset)));
    if (layout_.roundsRatesOnReading) {
        for (const char* name : {"fKake", "fMasTan", "fMasGen", "fMKake1", "fMKake2"})
            roundToFourDecimals(line, name);
    }
    // For a tax line every column from fGen through fEGen2, in the table's column order, is set to
    // 0.
    if (integerOf(line.value(QStringLiteral("fGyoKu"))) == kTaxLineKind) {
        const int last = line.column(QStringLiteral("fEGen2"));
        for (int column = line.column(QStringLiteral("fGen")); column <= last; ++column)
            line.at(column) = 0.0;
    }
    // Nulls become zero after the tax reset, so every number column of the line holds a value.
    setNullNumbersToZero(line);
    // Later "jpg" chunk records attach their picture to this line.
    lastLine_ = int(content.lines.size()) - 1;
    // A later line with the same numbers replaces the entry, so long texts go to the last such
    // line.
    lineIndex_.insert(lineKey(integerOf(line.value(QStringLiteral("fKouNo"))),
                          integerOf(line.value(QStringLiteral("fGyoNo")))),
        lastLine_);
}

void OldGenerationDecoder::decodeWorkItems(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < layout_.workItemSlots; ++slot) {
        Row workItem(workItemDef());
        workItem_.decode(rec, workItem, slot);
        // Work item 0 always comes first: a later slot numbered 0 is empty.
        if (slot > 0 && integerOf(workItem.value(QStringLiteral("fKouNo"))) == 0)
            break;
        if (layout_.roundsRatesOnReading) {
            roundToFourDecimals(workItem, "fTKake1");
            roundToFourDecimals(workItem, "fTKake2");
        }
        setNullNumbersToZero(workItem);
        content.workItems.push_back(std::move(workItem));
    }
}

bool OldGenerationDecoder::gridSlot(QByteArrayView rec, int slot, Row& row, bool& end) const
{
    static const QString kAmountField = QStringLiteral("fKin");
    grid_.decode(rec, row, slot);
    const QString name = textOf(row.value(QStringLiteral("fFldName")));
    // An empty field name marks the end of the record's slots; a name the line table lacks is
    // skipped while later slots are still read.
    end = name.isEmpty();
    if (end || lineDef().fieldIndex(name) < 0)
        return false;
    // The amount column's layout row always gets fRead 0.
    if (name == kAmountField)
        row.set(QStringLiteral("fRead"), qint64(0));
    return true;
}

void OldGenerationDecoder::decodeLayoutRows(QByteArrayView rec, EstimateContent& content)
{
    for (int slot = 0; slot < layout_.gridSlots; ++slot) {
        Row row(layoutDef());
        bool end = false;
        if (!gridSlot(rec, slot, row, end)) {
            if (end)
                break;
            continue;
        }
        const int layoutNo = int(integerOf(row.value(QStringLiteral("fPHyo"))));
        // When the layout number changes, a row-less step closes the previous group with its
        // number and next position, and numbering restarts at 1; e.g. layout numbers 1, 1, 2 give
        // steps row, row, (1, 3), row, and decode adds (2, 2) at the end. Since layoutNo_ starts
        // at 1, a first row of layout 2 first adds (1, 1).
        if (layoutNo != layoutNo_) {
            content.layoutSteps.push_back({std::nullopt, layoutNo_, layoutPosition_});
            layoutNo_ = layoutNo;
            layoutPosition_ = 1;
        }
        // fNo numbers the rows within their layout from 1.
        row.set(QStringLiteral("fNo"), qint64(layoutPosition_++));
        content.layoutRows.push_back(row);
        // The row is copied into layoutRows and moved into its step, whose position is 0.
        content.layoutSteps.push_back({std::move(row), layoutNo, 0});
    }
}

void OldGenerationDecoder::decodeDetailColumns(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < layout_.gridSlots; ++slot) {
        Row row(layoutDef());
        bool end = false;
        if (gridSlot(rec, slot, row, end))
            content.detailColumns.push_back(std::move(row));
        else if (end)
            break;
    }
}

void OldGenerationDecoder::decodeLongTexts(QByteArrayView rec, EstimateContent& content) const
{
    static const QString kUrlField = QStringLiteral("fURL");
    // The URL column and its width in bytes come from the line table's definition.
    const int urlColumn = lineDef().fieldIndex(kUrlField);
    const int urlWidth = lineDef().fields[urlColumn].size;
    for (int entry = 0; entry < kLongTextEntries; ++entry) {
        const QByteArray bytes
            = text::readTextBytes(rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth);
        // An empty text ends the record, so the second entry is read only after a filled first
        // one.
        if (bytes.isEmpty())
            break;
        const QString name = text::readText(
            rec, kLongTextNameOffset + kLongTextNameWidth * entry, kLongTextNameWidth);
        if (name.compare(kUrlField, Qt::CaseInsensitive) != 0)
            continue; // only the URL text travels in these records
        // Finds the line by its kou and gyo numbers; a text for a line not decoded before this
        // record is dropped.
        const auto found
            = lineIndex_.constFind(lineKey(text::readInt16(rec, kLongTextKouNoOffset + 2 * entry),
                text::readInt16(rec, kLongTextGyoNoOffset + 2 * entry)));
        if (found != lineIndex_.constEnd())
            content.lines[std::size_t(*found)].at(urlColumn)
                = text::fromCp932(text::cutBytes(bytes, urlWidth));
    }
}

void OldGenerationDecoder::decodeChunk(int& index, EstimateContent& content)
{
    const QByteArray tag = chunkTag(record(index));
    // A picture goes to the most recent line; an empty one, or one before any line, is dropped.
    if (tag == "jpg") {
        QByteArray picture = collectObject(index);
        if (lastLine_ >= 0 && !picture.isEmpty())
            content.lines[std::size_t(lastLine_)].set(QStringLiteral("fImage"), picture);
    } else if (tag == "rep") {
        const QByteArrayView first = record(index);
        // The first payload byte holds the report name's length and the name follows it;
        // collectObject skips both, so only the data is collected.
        const int nameLength = text::readUInt8(first, kChunkPayloadOffset);
        const QString name = baseName(
            text::fromCp932(text::readTextBytes(first, kChunkPayloadOffset + 1, nameLength)));
        QByteArray data = collectObject(index, 1 + nameLength);
        // A report whose name reduces to empty is dropped, though its records have still been
        // consumed.
        if (!name.isEmpty())
            content.reports.push_back({name, std::move(data)});
    }
}

QByteArray OldGenerationDecoder::collectObject(int& index, int skip) const
{
    const QByteArray tag = chunkTag(record(index));
    // The total size is read from the first record only; a negative size gives an empty object.
    qint64 remaining = std::max(0, text::readInt32(record(index), kChunkSizeOffset));
    QByteArray object;
    // The first record's payload is read from skip bytes in, each following record from its
    // payload start; e.g. a 1000-byte object with no skip takes 451, 451 and 98 bytes from three
    // records.
    for (int start = std::min(skip, kChunkPayloadSize); remaining > 0; start = 0) {
        const qint64 take = std::min<qint64>(remaining, kChunkPayloadSize - start);
        object.append(record(index).sliced(kChunkPayloadOffset + start, take));
        remaining -= take;
        // The object continues only into a next record that exists, is a chunk and has the same
        // tag; otherwise it ends shorter than its stated size.
        const bool continues = remaining > 0 && index + 1 < recordCount_
            && text::readUInt8(record(index + 1), 0) == quint8(Kind::Chunk)
            && chunkTag(record(index + 1)) == tag;
        if (!continues)
            break;
        // index is left on the last consumed record, so decode's ++index moves past it.
        ++index;
    }
    return object;
}

} // namespace rova::estimate_files
