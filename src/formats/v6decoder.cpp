/*
 * Turns generation-6 estimate bytes into an EstimateContent. RecordReader splits the file into
 * fixed-size records, decode walks them in order, and decodeRecord dispatches each one by its kind
 * byte to a RecordCodec built for that kind. The mode decides which kinds count: undo snapshots
 * skip header part 1, grid layouts and memo, and need no leading header record, while only
 * Estimate replays grid layouts. State carried across records, the last line for shared texts and
 * the layout steps, is reset at the start of every decode, so one decoder can read several files.
 */
#include "formats/v6decoder.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatefileerror.h"
#include "formats/recordlayoutv6.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

using namespace v6;

namespace {

int columnOf(const db::TableDef& def, const char* field)
{
    const int column = def.fieldIndex(QString::fromLatin1(field));
    // Checked only in debug builds; the column indexes cached by the constructor depend on it.
    Q_ASSERT(column >= 0);
    return column;
}

constexpr char kTaxLineKind = 4;

} // namespace

V6Decoder::V6Decoder(Mode mode)
    : mode_(mode)
    , reader_(kRecordSize)
    , header1_(header1Fields(), headerDef())
    , header2_(header2Fields(), headerDef())
    , header3_(header3Fields(), headerDef())
    , line_(lineFields(), lineDef())
    , workItem_(workItemFields(), workItemDef())
    , gridLayout_(gridLayoutFields(), layoutDef(), {fld::fCColor, fld::fFColor})
    , lineDef_(lineDef())
    , lineCodeNumberColumn_(columnOf(lineDef(), fld::fSHin))
    , lineKindColumn_(columnOf(lineDef(), fld::fGyoKu))
    , firstClassAmountColumn_(columnOf(lineDef(), fld::fGen))
    , lastClassAmountColumn_(columnOf(lineDef(), fld::fEGen2))
{
}

V6Decoder::Status V6Decoder::decode(QByteArrayView file, EstimateContent& content)
{
    reader_.start(file);
    lastLine_ = {};
    layoutSteps_.restart();
    // Undo snapshots begin at header part 2, and an empty snapshot still decodes.
    const bool needsHeader = mode_ != Mode::UndoSnapshot;
    if (needsHeader && (reader_.count() == 0 || reader_.kind(0) != erHeader1))
        return Status::NotEstimateFile;
    // The record count is an upper bound on the line count, so the vector does not reallocate
    // while lines are appended.
    content.lines.reserve(std::size_t(reader_.count()));
    for (int index = 0; index < reader_.count(); ++index)
        decodeRecord(index, content);
    content.memo = reader_.memo();
    return Status::Decoded;
}

// index is taken by reference and handed on to readObject, so any advance made there carries back
// to the loop in decode.
void V6Decoder::decodeRecord(int& index, EstimateContent& content)
{
    const QByteArrayView rec = reader_.record(index);
    const unsigned char kind = reader_.kind(index);
    // These kinds are ignored even if a snapshot holds them, so nothing from them reaches content.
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
        // EstimateWithoutLayouts drops these records, while Estimate replays them.
        if (mode_ == Mode::Estimate)
            decodeGridLayout(rec, content);
        break;
    case erMemo:
        reader_.addMemo(rec, kMemoReadWidth);
        break;
    case erLongText:
        reader_.readLongTexts(rec, content);
        break;
    case erChunk:
        reader_.readObject(index, content);
        break;
    default:
        break; // unknown kinds are skipped
    }
}

void V6Decoder::decodeHeader1(QByteArrayView rec, EstimateContent& content) const
{
    // A second part-1 header is refused rather than allowed to overwrite the first.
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
    if (mode_ == Mode::UndoSnapshot)
        content.snapshotKey = text::readText(rec, kSnapshotKeyOffset, kSnapshotKeyWidth);
    const int orderState = content.header.def().fieldIndex(fld::fJyuKu);
    // An order state of 0 is stored as "1", e.g. a header with fJyuKu 0 comes out with 1.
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
    Row& line = content.lines.emplace_back(lineDef_);
    line_.decode(rec, line, lastLine_);
    // The code number is read outside the codec, as a 32-bit integer at offset 5 of the record.
    line.at(lineCodeNumberColumn_) = qint64(text::readInt32(rec, 5));
    // For a tax line every column from the first to the last class amount, both ends included, is
    // set to 0.0.
    if (integerOf(line.at(lineKindColumn_)) == kTaxLineKind) {
        for (int column = firstClassAmountColumn_; column <= lastClassAmountColumn_; ++column)
            line.at(column) = 0.0;
    }
    reader_.addLine(content, text::readInt16(rec, 1), text::readInt16(rec, 3));
}

void V6Decoder::decodeWorkItems(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < kWorkItemSlots; ++slot) {
        // Slot 0 is always decoded. From slot 1 on, a zero 16-bit value at offset 1 + 2 × slot
        // ends the record, e.g. slot 2 checks offset 5.
        if (slot > 0 && text::readInt16(rec, 1 + 2 * slot) == 0)
            break;
        workItem_.decode(rec, content.workItems.emplace_back(workItemDef()), slot);
    }
}

void V6Decoder::decodeGridLayout(QByteArrayView rec, EstimateContent& content)
{
    static const QString kAmountField = fld::fKin;
    for (int slot = 0; slot < kGridLayoutSlots; ++slot) {
        Row row(layoutDef());
        gridLayout_.decode(rec, row, slot);
        // A slot with no field name ends this record's layout rows.
        if (isNull(row.value(fld::fFldName)))
            break;
        if (textOf(row.value(fld::fFldName)) == kAmountField)
            row.set(fld::fRead, qint64(0));
        layoutSteps_.add(std::move(row), content);
    }
    layoutSteps_.truncate(content);
}

} // namespace rova::formats
