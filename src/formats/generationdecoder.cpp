/*
 * Turns the fixed-size records of an estimate file into work-table rows, following one
 * GenerationLayout. decode first checks the size, the first record's kind and the whole-record
 * length. It then feeds every record through decodeRecord, which drops the kinds the requested
 * Part leaves out and dispatches the rest by kind, using one RecordCodec per record type.
 * RecordReader gathers the memo, long texts and pictures alongside. Per-file state is reset at
 * each decode, so one decoder can read several files in turn. With a sink, rows leave content in
 * batches, and each row's record number is kept until it is handed over.
 */
#include "formats/generationdecoder.h"
#include "model/schema/fieldnames.h"

#include "formats/damagedfile.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefilelimits.h"
#include "formats/estimatesink.h"
#include "formats/nullnumbers.h"
#include "formats/recordrefusals.h"
#include "formats/recordstream.h"
#include "model/currency.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <QBuffer>

namespace rova::formats {

namespace {

int columnOf(const db::TableDef& def, const char* field)
{
    const int column = def.fieldIndex(QString::fromLatin1(field));
    // The fields the decoder relies on must exist in the table definitions; a debug build stops
    // here otherwise.
    Q_ASSERT(column >= 0);
    return column;
}

// decodeLine zeroes the class-amount columns of a line of this kind.
constexpr int kTaxLineKind = 4;
// Every generation starts a line record with its work item, line number and code.
constexpr int kLineWorkItemOffset = 1;
constexpr int kLineNumberOffset = 3;
constexpr int kLineCodeOffset = 5;

/// A float field taken to four decimals (the oldest generations' rates and totals).
void roundToFourDecimals(Row& row, const char* name)
{
    FieldValue& value = row.at(row.column(QString::fromLatin1(name)));
    // Only a double is touched. A null value, an integer, or a number Currency::fromDouble rejects
    // stays as it was; the others pass through Currency's four-decimal form.
    if (const double* number = std::get_if<double>(&value)) {
        if (const std::optional<model::Currency> amount = model::Currency::fromDouble(*number))
            value = amount->toDouble();
    }
}

} // namespace

// The column indexes are looked up once here. grid_ is given the two colour field names as the
// fields to leave out of grid slots.
GenerationDecoder::GenerationDecoder(const GenerationLayout& layout, Part part)
    : layout_(layout)
    , part_(part)
    , reader_(layout)
    , header1_(layout.header1, headerDef())
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef())
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef(), {fld::fCColor, fld::fFColor})
    , lineDef_(lineDef())
    , lineCodeNumberColumn_(columnOf(lineDef(), fld::fSHin))
    , lineKindColumn_(columnOf(lineDef(), fld::fGyoKu))
    , firstClassAmountColumn_(columnOf(lineDef(), fld::fGen))
    , lastClassAmountColumn_(columnOf(lineDef(), fld::fEGen2))
{
}

GenerationDecoder::Status GenerationDecoder::decode(QByteArrayView file, EstimateContent& content)
{
    // fromRawData wraps the caller's bytes without copying, so `file` must stay alive until decode
    // returns.
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, content, nullptr);
}

GenerationDecoder::Status GenerationDecoder::decode(
    QIODevice& file, EstimateContent& content, EstimateSink* sink)
{
    // The size is refused before any record is read, so an oversized file costs no record buffers.
    const qint64 maxSize = maxEstimateFileSize(layout_);
    if (file.size() > maxSize)
        throw EstimateFileError(fileTooLargeMessage(file.size(), maxSize));
    RecordStream records(file, layout_.recordSize);
    const bool needsHeader = part_ != Part::UndoSnapshot;
    // An undo snapshot may start with any kind; the other parts need kind 0 first. A file without
    // one whole record is also not an estimate.
    if (!records.next() || (needsHeader && records.kind() != quint8(RecordKind::Header1)))
        return Status::NotEstimateFile;
    // This is checked after the first record, so a short foreign file reports NotEstimateFile
    // instead. For example, 1000 bytes with 256-byte records leave 232 bytes over and throw.
    if (records.remainder() != 0)
        throw EstimateFileError(truncatedRecordMessage(records.fileSize(), layout_.recordSize));
    // A file needs 3 records before its body, or 2 for an undo snapshot.
    if (records.count() < headerRecords())
        throw EstimateFileError(truncatedHeaderMessage(records.count(), headerRecords()));
    sink_ = sink;
    lineRecords_.clear();
    workItemRecords_.clear();
    // reader_ is told whether there is no sink; with a sink, report files are not read.
    reader_.start(records, sink == nullptr);
    lastLine_ = {};
    layoutSteps_.restart();
    // Without a sink, every record could be a line, so the record count bounds the lines. With a
    // sink, only one batch is held at a time.
    content.lines.reserve(sink ? kSinkBatch : std::size_t(records.count()));
    // A do-while loop is used because the check above has already fetched the first record.
    do
        decodeRecord(records, content);
    while (records.next());
    // KnownLayoutRows truncates its steps once, at the end. LayoutRows truncates after each grid
    // record in decodeGrid.
    if (part_ == Part::Estimate && layout_.grid == GridRecords::KnownLayoutRows
        && layoutSteps_.hasRows())
        layoutSteps_.truncate(content);
    // The final hand-over sends all remaining rows. Without a sink it returns at once, and content
    // keeps everything.
    handOver(content, true);
    // The memo is built from every memo record, so it is taken only after the last record.
    content.memo = reader_.memo();
    return Status::Decoded;
}

int GenerationDecoder::headerRecords() const
{
    // Kinds 0, 1 and 2; an undo snapshot starts with kinds 1 and 2.
    return part_ == Part::UndoSnapshot ? 2 : 3;
}

void GenerationDecoder::handOver(EstimateContent& content, bool all)
{
    if (!sink_)
        return;
    if (all)
        handOverLines(content);
    if (all || content.workItems.size() >= kSinkBatch)
        handOverRows(*sink_, &EstimateSink::addWorkItems, content.workItems, workItemRecords_);
    // Layout rows are cleared together with the steps they were gathered with.
    if (all || content.layoutSteps.size() >= kSinkBatch) {
        sink_->addLayoutSteps(content.layoutSteps);
        content.layoutSteps.clear();
        content.layoutRows.clear();
    }
}

void GenerationDecoder::handOverLines(EstimateContent& content)
{
    handOverRows(*sink_, &EstimateSink::addLines, content.lines, lineRecords_);
    reader_.forgetLines();
}

bool GenerationDecoder::linesFillBatch(const EstimateContent& content) const
{
    // For example, a few lines carrying large pictures can fill a batch by bytes long before
    // kSinkBatch lines.
    return content.lines.size() >= kSinkBatch || reader_.pictureBytes() >= kMaxPictureBytes;
}

bool GenerationDecoder::skipsRecord(unsigned char kind) const
{
    // Snapshots drop header kind 0 and the memo, and only Part::Estimate reads grid layouts. Every
    // other kind, unknown ones included, goes on to decodeKind.
    switch (RecordKind(kind)) {
    case RecordKind::Header1:
    case RecordKind::Memo:
        return part_ == Part::UndoSnapshot;
    case RecordKind::GridLayout:
        return part_ != Part::Estimate;
    default:
        return false;
    }
}

void GenerationDecoder::decodeRecord(RecordStream& records, EstimateContent& content)
{
    const unsigned char kind = records.kind();
    // record_ is set before decoding, so errors and the record numbers kept for rows refer to this
    // record.
    record_ = records.index();
    if (skipsRecord(kind))
        return;
    // readingRecord turns a value the tables cannot take into a damaged-record error naming
    // record_.
    readingRecord(record_, [&] { decodeKind(records, content); });
    // Rows go to the sink outside the record's reading: a row it refuses names its own record.
    if (RecordKind(kind) == RecordKind::WorkItem || RecordKind(kind) == RecordKind::GridLayout)
        handOver(content, false);
}

void GenerationDecoder::decodeKind(RecordStream& records, EstimateContent& content)
{
    const QByteArrayView rec = records.record();
    const unsigned char kind = records.kind();
    switch (RecordKind(kind)) {
    case RecordKind::Header1:
        decodeHeader1(rec, content);
        return;
    case RecordKind::Header2:
        decodeHeader2(rec, content);
        return;
    case RecordKind::Header3:
        decodeHeader3(rec, content);
        return;
    case RecordKind::Line:
        decodeLine(rec, content);
        return;
    case RecordKind::WorkItem:
        decodeWorkItems(rec, content);
        return;
    case RecordKind::GridLayout:
        decodeGrid(rec, content);
        return;
    case RecordKind::Memo:
        reader_.addMemo(rec, layout_.memoReadWidth);
        return;
    default:
        break;
    }
    // Kinds for long texts and objects vary by layout, so they are compared after the fixed kinds.
    // Generations without them ignore such records.
    if (!layout_.longTextsAndObjects)
        return;
    if (kind == layout_.longTextKind)
        reader_.readLongTexts(rec, content, sink_);
    else if (kind == layout_.chunkKind)
        reader_.readObject(content);
    // other kinds are skipped
}

void GenerationDecoder::decodeHeader1(QByteArrayView rec, EstimateContent& content) const
{
    // A second kind-0 record is refused as damaged instead of overwriting the header.
    if (content.hasHeader)
        throw EstimateFileError(repeatedHeaderMessage(record_));
    content.hasHeader = true;
    header1_.decode(rec, content.header);
    // A null fSyaCD becomes the integer 0.
    if (isNull(content.header.value(fld::fSyaCD)))
        content.header.set(fld::fSyaCD, qint64(0));
    // An offset of 0 means the generation stores no view state. Otherwise the state is a tree flag
    // byte followed by a 16-bit layout number.
    if (const int at = layout_.viewStateOffset) {
        content.view.treeHidden = text::readUInt8(rec, at) != 0;
        content.view.layoutNo = text::readInt16(rec, at + 1);
    }
}

void GenerationDecoder::decodeHeader2(QByteArrayView rec, EstimateContent& content) const
{
    header2_.decode(rec, content.header);
    // The snapshot key is read only for snapshots whose layout gives it a nonzero offset.
    if (part_ == Part::UndoSnapshot && layout_.snapshotKeyOffset)
        content.snapshotKey
            = text::readText(rec, layout_.snapshotKeyOffset, layout_.snapshotKeyWidth);
    const int orderState = content.header.column(fld::fJyuKu);
    // An fJyuKu that reads as 0 is replaced by the text "1".
    if (integerOf(content.header.at(orderState)) == 0)
        content.header.at(orderState) = QStringLiteral("1");
}

void GenerationDecoder::decodeHeader3(QByteArrayView rec, EstimateContent& content) const
{
    header3_.decode(rec, content.header);
    content.version = text::readUInt16(rec, layout_.versionOffset);
    // Generations flagged to round rates get their rate fields rounded and fSouKin reset to 0.0.
    if (layout_.roundsRatesOnReading) {
        roundToFourDecimals(content.header, fld::fBuKin);
        roundToFourDecimals(content.header, fld::fBuGen);
        content.header.set(fld::fSouKin, 0.0);
    }
}

void GenerationDecoder::decodeLine(QByteArrayView rec, EstimateContent& content)
{
    // The lines before this one are complete: a picture only follows the line read last.
    if (sink_ && linesFillBatch(content))
        handOverLines(content);
    // Record numbers are pushed in step with content.lines, so a line the sink refuses can be
    // named.
    if (sink_)
        lineRecords_.push_back(record_);
    Row& line = content.lines.emplace_back(lineDef_);
    line_.decode(rec, line, lastLine_);
    // fSHin is taken straight from the 32-bit code at offset 5, which every generation stores,
    // whatever the codec put there.
    line.at(lineCodeNumberColumn_) = qint64(text::readInt32(rec, kLineCodeOffset));
    if (layout_.roundsRatesOnReading) {
        for (const char* name :
            {fld::fKake, fld::fMasTan, fld::fMasGen, fld::fMKake1, fld::fMKake2})
            roundToFourDecimals(line, name);
    }
    // For a tax line, every column from fGen through fEGen2 is zeroed. This relies on those
    // columns being adjacent in the line table.
    if (integerOf(line.at(lineKindColumn_)) == kTaxLineKind) {
        for (int column = firstClassAmountColumn_; column <= lastClassAmountColumn_; ++column)
            line.at(column) = 0.0;
    }
    if (layout_.zeroesMissingNumbers)
        setNullNumbersToZero(line);
    // reader_ gets the work-item and line numbers so that a picture or long text following this
    // record attaches to this line.
    reader_.addLine(content, text::readInt16(rec, kLineWorkItemOffset),
        text::readInt16(rec, kLineNumberOffset));
}

void GenerationDecoder::decodeWorkItems(QByteArrayView rec, EstimateContent& content)
{
    // A slot starts with its work-item number; work item 0 always comes first, so a later
    // slot numbered 0 is empty and ends the record.
    const RecordField& number = layout_.workItem.front();
    // For example, with 5 slots numbered 0, 3, 0, … the loop reads slots 0 and 1 and stops at slot
    // 2.
    for (int slot = 0; slot < layout_.workItemSlots; ++slot) {
        if (slot > 0 && text::readInt16(rec, number.offsetOf(slot)) == 0)
            break;
        // One record number is pushed per slot, so each work item maps back to the record holding
        // it.
        if (sink_)
            workItemRecords_.push_back(record_);
        Row& workItem = content.workItems.emplace_back(workItemDef());
        workItem_.decode(rec, workItem, slot);
        if (layout_.roundsRatesOnReading) {
            roundToFourDecimals(workItem, fld::fTKake1);
            roundToFourDecimals(workItem, fld::fTKake2);
        }
        if (layout_.zeroesMissingNumbers)
            setNullNumbersToZero(workItem);
    }
}

void GenerationDecoder::decodeGrid(QByteArrayView rec, EstimateContent& content)
{
    // LayoutRows truncates after every grid record, KnownLayoutRows waits for the end of decode,
    // and DetailColumns builds no steps.
    switch (layout_.grid) {
    case GridRecords::LayoutRows:
        decodeLayoutRows(rec, content);
        layoutSteps_.truncate(content);
        break;
    case GridRecords::KnownLayoutRows:
        decodeLayoutRows(rec, content);
        break;
    case GridRecords::DetailColumns:
        decodeDetailColumns(rec, content);
        break;
    }
}

bool GenerationDecoder::gridSlot(QByteArrayView rec, int slot, Row& row, bool& end) const
{
    static const QString kAmountField = fld::fKin;
    grid_.decode(rec, row, slot);
    const QString name = textOf(row.value(fld::fFldName));
    end = name.isEmpty();
    if (end)
        return false;
    // Outside LayoutRows, a slot naming a field the line table lacks is skipped without ending the
    // record.
    if (layout_.grid != GridRecords::LayoutRows && lineDef_.fieldIndex(name) < 0)
        return false;
    // The amount column is always stored with fRead set to 0, whatever the file holds.
    if (name == kAmountField)
        row.set(fld::fRead, qint64(0));
    return true;
}

void GenerationDecoder::decodeLayoutRows(QByteArrayView rec, EstimateContent& content)
{
    // Slots are read up to the first one with an empty field name; skipped slots do not stop the
    // loop.
    for (int slot = 0; slot < layout_.gridSlots; ++slot) {
        Row row(layoutDef());
        bool end = false;
        if (gridSlot(rec, slot, row, end))
            layoutSteps_.add(std::move(row), content);
        else if (end)
            break;
    }
}

void GenerationDecoder::decodeDetailColumns(QByteArrayView rec, EstimateContent& content) const
{
    // This walks the slots the same way as decodeLayoutRows, but the rows go to detailColumns
    // unchanged.
    for (int slot = 0; slot < layout_.gridSlots; ++slot) {
        Row row(layoutDef());
        bool end = false;
        if (gridSlot(rec, slot, row, end))
            content.detailColumns.push_back(std::move(row));
        else if (end)
            break;
    }
}

} // namespace rova::formats
