/*
 * Turns the bytes of an estimate file, cut into kRecordSize-byte records, into the header, lines,
 * work items, grid layouts, memo, URLs, pictures and report files of an EstimateContent. decode
 * resets the per-file state, checks the first record unless in UndoSnapshot mode, then walks the
 * records in file order and hands each to a method chosen by its first byte. Those methods share
 * state: lineIndex_ and lastLine_ let later long-text and picture records attach to lines already
 * decoded, layoutNo_ and layoutPosition_ carry layout numbering from one record to the next, and
 * memoBytes_ gathers memo slices. Chunk decoding may consume several records and moves the loop's
 * index past them.
 */
#include "estimate_files/v6decoder.h"

#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/estimatefileerror.h"
#include "estimate_files/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QFileInfo>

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
    // A field name missing from the table trips the assertion in debug builds only; a release
    // build returns the -1 as it is.
    const int column = def.fieldIndex(QString::fromLatin1(field));
    Q_ASSERT(column >= 0);
    return column;
}

quint32 lineKey(qint64 kouNo, qint64 gyoNo)
{
    // Each number is cut to 16 bits, kouNo in the high half: kouNo 2, gyoNo 5 gives 0x00020005.
    // Values past 16 bits share keys, so 65537 and 1 map the same.
    return (quint32(quint16(kouNo)) << 16) | quint16(gyoNo);
}

QByteArray chunkTag(QByteArrayView record)
{
    return text::readTextBytes(record, kChunkTagOffset, kChunkTagWidth);
}

/// The base name of a name taken from a file, so it cannot leave the folder it belongs to.
QString baseName(const QString& name)
{
    QString cleaned = name;
    cleaned.replace(u'\\', u'/');
    return QFileInfo(cleaned).fileName();
}

constexpr char kTaxLineKind = 4;

} // namespace

V6Decoder::V6Decoder(Mode mode)
    : mode_(mode)
    , header1_(header1Fields(), headerDef())
    , header2_(header2Fields(), headerDef())
    , header3_(header3Fields(), headerDef())
    , line_(lineFields(), lineDef())
    , workItem_(workItemFields(), workItemDef())
    , gridLayout_(gridLayoutFields(), layoutDef(), {"fCColor", "fFColor"})
    , lineCodeColumn_(columnOf(lineDef(), "fHinCD"))
    , lineCodeNumberColumn_(columnOf(lineDef(), "fSHin"))
    , lineKindColumn_(columnOf(lineDef(), "fGyoKu"))
    , firstClassAmountColumn_(columnOf(lineDef(), "fGen"))
    , lastClassAmountColumn_(columnOf(lineDef(), "fEGen2"))
    , urlColumn_(columnOf(lineDef(), "fURL"))
    , urlWidth_(lineDef().fields[urlColumn_].size)
    , imageColumn_(columnOf(lineDef(), "fImage"))
{
}

V6Decoder::Status V6Decoder::decode(QByteArrayView file, EstimateContent& content)
{
    file_ = file;
    // Integer division drops a trailing partial record: a file two and a half records long counts
    // 2.
    recordCount_ = int(file.size() / kRecordSize);
    // Every member the record methods change is reset here, so one decoder can read several files
    // in turn.
    lineIndex_.clear();
    lastLine_ = -1;
    layoutNo_ = 1;
    layoutPosition_ = 1;
    memoBytes_.clear();
    const bool needsHeader = mode_ != Mode::UndoSnapshot;
    // An empty file, or one whose first byte is not the kind-0 header, is rejected unless in
    // UndoSnapshot mode, which needs no header.
    if (needsHeader && (recordCount_ == 0 || text::readUInt8(record(0), 0) != erHeader1))
        return Status::NotEstimateFile;
    // Each record yields at most one line, so the record count bounds the lines.
    content.lines.reserve(std::size_t(recordCount_));
    for (int index = 0; index < recordCount_; ++index)
        decodeRecord(index, content);
    // Memo slices may split a double-byte character: decode them joined.
    content.memo = text::fromCp932(memoBytes_);
    return Status::Decoded;
}

QByteArrayView V6Decoder::record(int index) const
{
    // The cast to qsizetype keeps the offset from overflowing int; callers pass only indexes below
    // recordCount_.
    return file_.sliced(qsizetype(index) * kRecordSize, kRecordSize);
}

// The index is taken by reference because a chunk may span several records; decodeChunk leaves it
// at the last one it consumed.
void V6Decoder::decodeRecord(int& index, EstimateContent& content)
{
    const QByteArrayView rec = record(index);
    const unsigned char kind = text::readUInt8(rec, 0);
    // An undo snapshot ignores kind-0 headers, grid layouts and memo records even when they are
    // present.
    if (mode_ == Mode::UndoSnapshot
        && (kind == erHeader1 || kind == erGridLayout || kind == erMemo))
        return;
    switch (kind) {
    case erHeader1:
        decodeHeader1(rec, content);
        break;
    case erHeader2:
        decodeHeader2(rec, content);
        break;
    case erHeader3:
        decodeHeader3(rec, content);
        break;
    case erLine:
        decodeLine(rec, content);
        break;
    case erWorkItem:
        decodeWorkItems(rec, content);
        break;
    case erGridLayout:
        // EstimateWithoutLayouts skips grid layouts here.
        if (mode_ == Mode::Estimate)
            decodeGridLayout(rec, content);
        break;
    case erMemo:
        // Slices are joined as raw bytes; decode converts them once at the end.
        memoBytes_ += text::readTextBytes(rec, kMemoOffset, kMemoReadWidth);
        break;
    case erLongText:
        decodeLongTexts(rec, content);
        break;
    case erChunk:
        decodeChunk(index, content);
        break;
    default:
        break; // unknown kinds are skipped
    }
}

void V6Decoder::decodeHeader1(QByteArrayView rec, EstimateContent& content) const
{
    // Only the first kind-0 header is accepted; a second throws.
    if (content.hasHeader)
        throw EstimateFileError(QStringLiteral("ｺｰﾄﾞ番号が重複しています"));
    content.hasHeader = true;
    header1_.decode(rec, content.header);
    content.view.treeHidden = text::readUInt8(rec, kTreeHiddenOffset) != 0;
    content.view.layoutNo = text::readInt16(rec, kLayoutNoOffset);
}

void V6Decoder::decodeHeader2(QByteArrayView rec, EstimateContent& content) const
{
    header2_.decode(rec, content.header);
    // The snapshot key is read only in UndoSnapshot mode.
    if (mode_ == Mode::UndoSnapshot)
        content.snapshotKey = text::readText(rec, kSnapshotKeyOffset, kSnapshotKeyWidth);
    const int orderState = content.header.def().fieldIndex(QStringLiteral("fJyuKu"));
    // An order-state field that reads as zero is set to the text "1".
    if (integerOf(content.header.at(orderState)) == 0)
        content.header.at(orderState) = QStringLiteral("1");
}

void V6Decoder::decodeHeader3(QByteArrayView rec, EstimateContent& content) const
{
    header3_.decode(rec, content.header);
    content.version = text::readUInt16(rec, kVersionOffset);
}

void V6Decoder::decodeLine(QByteArrayView rec, EstimateContent& content)
{
    Row& line = content.lines.emplace_back(lineDef());
    line_.decode(rec, line);
    // fSHin is overwritten after the codec runs, with the 32-bit value at byte 5 of the record.
    line.at(lineCodeNumberColumn_) = qint64(text::readInt32(rec, 5));
    if (integerOf(line.at(lineKindColumn_)) == kTaxLineKind) {
        // This zeroes every column from fGen to fEGen2 inclusive, so it relies on those columns
        // lying in that order in the line table.
        for (int column = firstClassAmountColumn_; column <= lastClassAmountColumn_; ++column)
            line.at(column) = 0.0;
    }
    lastLine_ = int(content.lines.size()) - 1;
    // The key comes from the 16-bit numbers at bytes 1 and 3; a duplicate key replaces the entry,
    // so the later line wins.
    lineIndex_.insert(lineKey(text::readInt16(rec, 1), text::readInt16(rec, 3)), lastLine_);
}

void V6Decoder::decodeWorkItems(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < kWorkItemSlots; ++slot) {
        // Slot 0 is always decoded; later slots stop at the first whose 16-bit number at 1 + 2 *
        // slot is zero, e.g. slot 2 reads bytes 5 and 6.
        if (slot > 0 && text::readInt16(rec, 1 + 2 * slot) == 0)
            break;
        workItem_.decode(rec, content.workItems.emplace_back(workItemDef()), slot);
    }
}

void V6Decoder::decodeGridLayout(QByteArrayView rec, EstimateContent& content)
{
    static const QString kAmountField = QStringLiteral("fKin");
    for (int slot = 0; slot < kGridLayoutSlots; ++slot) {
        Row row(layoutDef());
        gridLayout_.decode(rec, row, slot);
        // The first slot with no field name ends the record's rows.
        if (isNull(row.value(QStringLiteral("fFldName"))))
            break;
        const int layoutNo = int(integerOf(row.value(QStringLiteral("fPHyo"))));
        // When fPHyo changes, a marker step with no row records the old layout and the position
        // after its last row, and numbering restarts at 1. Rows with fPHyo 1, 1, 2 get fNo 1, 2,
        // 1, with a marker (1, 3) before the third.
        if (layoutNo != layoutNo_) {
            content.layoutSteps.push_back({std::nullopt, layoutNo_, layoutPosition_});
            layoutNo_ = layoutNo;
            layoutPosition_ = 1;
        }
        // layoutNo_ and layoutPosition_ outlive this record, so a layout spread over several
        // records keeps counting.
        row.set(QStringLiteral("fNo"), qint64(layoutPosition_++));
        if (textOf(row.value(QStringLiteral("fFldName"))) == kAmountField)
            row.set(QStringLiteral("fRead"), qint64(0));
        // The row is copied into layoutRows before being moved into its step.
        content.layoutRows.push_back(row);
        content.layoutSteps.push_back({std::move(row), layoutNo, 0});
    }
    // Each record ends with a marker for the layout in progress and its next position.
    content.layoutSteps.push_back({std::nullopt, layoutNo_, layoutPosition_});
}

void V6Decoder::decodeLongTexts(QByteArrayView rec, EstimateContent& content) const
{
    static const QString kUrlField = QStringLiteral("fURL");
    for (int entry = 0; entry < kLongTextEntries; ++entry) {
        const QByteArray bytes
            = text::readTextBytes(rec, kLongTextOffset + kLongTextWidth * entry, kLongTextWidth);
        // Entries stop at the first empty text.
        if (bytes.isEmpty())
            break;
        const QString name = text::readText(
            rec, kLongTextNameOffset + kLongTextNameWidth * entry, kLongTextNameWidth);
        if (name.compare(kUrlField, Qt::CaseInsensitive) != 0)
            continue; // only the URL text travels in these records
        const auto found = lineIndex_.constFind(lineKey(text::readInt16(rec, 1 + 2 * entry),
            text::readInt16(rec, kLongTextGyoNoOffset + 2 * entry)));
        if (found == lineIndex_.constEnd())
            continue;
        content.lines[std::size_t(*found)].at(urlColumn_)
            = text::fromCp932(text::cutBytes(bytes, urlWidth_));
    }
}

void V6Decoder::decodeChunk(int& index, EstimateContent& content)
{
    const QByteArray tag = chunkTag(record(index));
    // A picture goes to the most recently decoded line, replacing any earlier one; with no line
    // yet, or an empty payload, it is dropped but its records are still consumed.
    if (tag == "jpg") {
        QByteArray picture = collectObject(index);
        if (lastLine_ >= 0 && !picture.isEmpty())
            content.lines[std::size_t(lastLine_)].at(imageColumn_) = std::move(picture);
    } else if (tag == "rep") {
        // The first payload byte is the name length; the name is read from the bytes after it,
        // capped to fit the payload.
        const QByteArrayView first = record(index);
        const int nameLength = text::readUInt8(first, kChunkPayloadOffset);
        const QString name = baseName(text::fromCp932(
            first.sliced(kChunkPayloadOffset + 1, std::min(nameLength, kChunkPayloadSize - 1))
                .toByteArray()));
        // The length byte and the name are skipped, so the object starts right after them.
        QByteArray data = collectObject(index, 1 + nameLength);
        // A report whose name is empty after stripping folders is dropped.
        if (!name.isEmpty())
            content.reports.push_back({name, std::move(data)});
    }
}

QByteArray V6Decoder::collectObject(int& index, int skip) const
{
    const QByteArray tag = chunkTag(record(index));
    // A negative size reads as 0, which yields an empty object.
    qint64 remaining = std::max(0, text::readInt32(record(index), kChunkSizeOffset));
    QByteArray object;
    // Only the first record's payload starts past skip; skip is capped at the payload size, so a
    // longer name leaves an empty first slice.
    for (int payloadStart = std::min(skip, kChunkPayloadSize); remaining > 0; payloadStart = 0) {
        // With payload size P, skip 10 and a declared size of 2P, the slices are P - 10, P and 10
        // bytes.
        const qint64 take = std::min<qint64>(remaining, kChunkPayloadSize - payloadStart);
        object.append(record(index).sliced(kChunkPayloadOffset + payloadStart, take));
        remaining -= take;
        // Collection stops early when the file ends or the next record is not a chunk of the same
        // tag; the object is then shorter than its declared size.
        const bool continues = remaining > 0 && index + 1 < recordCount_
            && text::readUInt8(record(index + 1), 0) == erChunk
            && chunkTag(record(index + 1)) == tag;
        if (!continues)
            break;
        // index moves only onto records that continue the object, so it ends at the last one
        // taken.
        ++index;
    }
    return object;
}

} // namespace rova::estimate_files
