/*
 * Decodes a DOS estimate file of fixed-size records into the header, line and work-item rows of
 * EstimateContent. The stream overload checks the file's size and record alignment, joins the
 * header records into one buffer that is decoded record by record, then walks the remaining
 * records. A work-item record sets the work-item number and restarts line numbering; any other
 * record becomes a line row. While lines pass, noteReferringLine keeps, for each line code, the
 * amounts of the line with the smallest (work item, line) key, so lines can go to a sink in
 * batches. After the last record, addWorkItems builds the work-item rows and derives each one's
 * per-unit totals from the kept amounts whose code equals its number, using the decoder's rounding
 * and cost-basis settings.
 */
#include "formats/dosdecoder.h"
#include "model/schema/fieldnames.h"

#include "formats/damagedfile.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefilelimits.h"
#include "formats/estimatesink.h"
#include "formats/nullnumbers.h"
#include "formats/recordcodec.h"
#include "formats/recordrefusals.h"
#include "formats/recordstream.h"
#include "model/currency.h"
#include "model/rounding.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <QBuffer>
#include <QHash>

#include <array>
#include <cmath>
#include <cstring>

namespace rova::formats {

using namespace dos;
using model::Currency;

namespace {

// decodeWorkItem replaces a parent number above this, or a negative one, with 0.
constexpr int kMaxWorkItemNo = 999;

// Line kinds (`LineKind`) and codes (`SpecialLineCode`) the DOS reader treats apart.
constexpr int kTaxLine = 4;
constexpr int kSubtotalLine = 5;
// Note lines read their name with kNoteLineNameWidth instead of kLineNameWidth.
constexpr int kNoteLine = 6;
// Price-text lines carry texts where other lines carry the unit price and unit cost, so they get
// no fMTan, fMGen or fKin, and no material share from the item kind.
constexpr int kPriceTextLine = 7;
// These are mapped codes: a DOS line coded 25000 or 25002 arrives here as 91000 or 91003 and skips
// amount decoding.
constexpr qint64 kItemTitleCode = 91000;
constexpr qint64 kNoteCode = 91003;

/// DOS codes of the special lines and the codes they are today.
qint64 mappedCode(qint64 dosCode)
{
    // Any code outside the four cases passes through unchanged; the result becomes both fHinCD and
    // fSHin of the line.
    switch (dosCode) {
    case 25000:
        return 91000; // item title
    case 25001:
        return 91001; // subtotal
    case 25002:
        return 91003; // note
    case 25003:
        return 91002; // tax
    default:
        return dosCode;
    }
}

// Any value other than 1 to 3 gives an empty text, and decodeHeader2 then leaves fKeisyo as
// setFields left it.
QString honorific(qint64 code)
{
    switch (code) {
    case 1:
        return QStringLiteral("御中");
    case 2:
        return QStringLiteral("様");
    case 3:
        return QStringLiteral("殿");
    default:
        return {};
    }
}

// Any kind other than 1 or 2 gives an empty text, so fHyodai keeps what setFields read.
QString printTitle(qint64 kind)
{
    switch (kind) {
    case 1:
        return QStringLiteral("御見積書");
    case 2:
        return QStringLiteral("御請求書");
    default:
        return {};
    }
}

[[noreturn]] void throwNotAnAmount(double value)
{
    throw text::ConvertError(
        QStringLiteral("'%1' は金額として正しくありません").arg(text::FloatToStr(value)));
}

// A double that Currency::fromDouble cannot hold is refused with a ConvertError naming the value.
Currency toCurrency(double value)
{
    const std::optional<Currency> amount = Currency::fromDouble(value);
    if (!amount)
        throwNotAnAmount(value);
    return *amount;
}

/// A real of a DOS record, taken to four decimals.
Currency readReal(QByteArrayView record, int offset, DosEncoding encoding)
{
    // Any encoding other than the two little-endian MBF forms is read as big-endian 64-bit MBF;
    // setField reaches this only for the three real encodings.
    switch (encoding) {
    case DosEncoding::Mbf32:
        return toCurrency(text::readMbf32(record, offset));
    case DosEncoding::Mbf64:
        return toCurrency(text::readMbf64(record, offset));
    default:
        return toCurrency(text::readMbf64BigEndian(record, offset));
    }
}

qint64 readWhole(QByteArrayView record, int offset, DosEncoding encoding)
{
    // Any encoding not listed reads as a little-endian 16-bit integer; setField never sends Text
    // here.
    switch (encoding) {
    case DosEncoding::UInt8:
        return text::readUInt8(record, offset);
    case DosEncoding::Int8:
        return text::readInt8(record, offset);
    case DosEncoding::Be16:
        return text::readInt16BigEndian(record, offset);
    default:
        return text::readInt16(record, offset);
    }
}

bool isReal(DosEncoding encoding)
{
    return encoding == DosEncoding::Mbf32 || encoding == DosEncoding::Mbf64
        || encoding == DosEncoding::RMbf64;
}

// An empty decoded text is stored as a null value, not as an empty string.
FieldValue textOrNull(const QString& text)
{
    return text.isEmpty() ? FieldValue() : FieldValue(text);
}

/// A real as the value of a work-table field of the given definition.
FieldValue realValue(const db::FieldDef& field, Currency amount)
{
    // Text fields get the number as text fitted to the field's size, Currency fields the scaled
    // integer, every other type a double.
    switch (field.type) {
    case db::FieldType::Text:
        return text::numberTextForField(amount.toDouble(), field.size);
    case db::FieldType::Currency:
        return amount.scaled();
    default:
        return amount.toDouble();
    }
}

FieldValue wholeValue(const db::FieldDef& field, qint64 number)
{
    switch (field.type) {
    case db::FieldType::Text:
        return text::integerTextForField(number, field.size);
    case db::FieldType::Float:
        return double(number);
    default:
        return number;
    }
}

void setReal(Row& row, const char* name, Currency amount)
{
    const int column = row.column(QString::fromLatin1(name));
    row.at(column) = realValue(row.def().fields[column], amount);
}

void setWhole(Row& row, const char* name, qint64 number)
{
    const int column = row.column(QString::fromLatin1(name));
    row.at(column) = wholeValue(row.def().fields[column], number);
}

void setText(Row& row, const char* name, const QByteArray& bytes)
{
    // The bytes are decoded from CP932 and then cut to the field's size, so an overlong DOS text
    // is shortened, not refused.
    const int column = row.column(QString::fromLatin1(name));
    row.at(column)
        = textOrNull(text::cutToBytes(text::fromCp932(bytes), row.def().fields[column].size));
}

void setField(Row& row, const DosField& field, QByteArrayView record)
{
    // Text fields are read as raw bytes at their width; the other encodings split into reals and
    // whole numbers.
    if (field.encoding == DosEncoding::Text)
        setText(row, field.name, text::readTextBytes(record, field.offset, field.width));
    else if (isReal(field.encoding))
        setReal(row, field.name, readReal(record, field.offset, field.encoding));
    else
        setWhole(row, field.name, readWhole(record, field.offset, field.encoding));
}

void setFields(Row& row, std::span<const DosField> fields, QByteArrayView record)
{
    for (const DosField& field : fields)
        setField(row, field, record);
}

/// `from` less every amount of `less`; throws when the difference leaves the currency range.
Currency difference(Currency from, std::initializer_list<Currency> less)
{
    // Works on scaled integers, so the result is exact: 100.0000 less {30, 20} gives 50.0000. Only
    // an overflow of the 64-bit scaled value throws.
    std::int64_t result = from.scaled();
    for (Currency amount : less) {
        if (__builtin_sub_overflow(result, amount.scaled(), &result))
            throwNotAnAmount(from.toDouble());
    }
    return Currency::fromScaled(result);
}

/// A number of a line row (its amounts are decimal texts or floats).
double lineAmount(const Row& line, const char* name)
{
    return doubleOf(line.value(QString::fromLatin1(name)));
}

std::pair<qint64, qint64> lineKey(const Row& line)
{
    // Lines order by work-item number first, then line number, as std::pair compares.
    return {integerOf(line.value(fld::fKouNo)), integerOf(line.value(fld::fGyoNo))};
}

/// Tax lines carry no amounts of their own: every float field after the rate `fKake`.
void zeroAmountsAfterRate(Row& line)
{
    // Columns are walked in the row definition's order from just past fKake; text-typed amounts
    // are left as they are.
    for (int column = line.column(fld::fKake) + 1; column < line.size(); ++column) {
        if (line.def().fields[column].type == db::FieldType::Float)
            line.at(column) = 0.0;
    }
}

/// A price text of a price-text line: 8 bytes where the price would be and 2 more bytes
/// further on, taken up to the first zero byte.
QByteArray priceText(QByteArrayView record, int headOffset, int tailOffset)
{
    // Head and tail are joined before the cut, so a text of 8 bytes or fewer ends at its first
    // zero byte, e.g. "1,200" followed by zeros stays "1,200".
    QByteArray bytes = record.sliced(headOffset, kPriceTextHeadWidth).toByteArray()
        + record.sliced(tailOffset, kPriceTextTailWidth).toByteArray();
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QByteArrayView recordAt(QByteArrayView file, int index)
{
    // The index is widened before multiplying so large record numbers cannot overflow int.
    return file.sliced(qsizetype(index) * kRecordSize, kRecordSize);
}

/// The line amounts a work item's totals are derived from (DosDecoder::ReferringLine).
constexpr std::array<const char*, 19> kReferredAmounts{fld::fKin, fld::fZai, fld::fRoumu,
    fld::fKeihi, fld::fEKei, fld::fEKei1, fld::fEKei2, fld::fMKake1, fld::fMasTan, fld::fGen,
    fld::fZGen, fld::fRGen, fld::fKGen, fld::fEGen, fld::fEGen1, fld::fEGen2, fld::fMasGen,
    fld::fMSu, fld::fGSu};

/// The position of `name` in kReferredAmounts.
std::size_t referredAmount(const char* name)
{
    // Names compare by content, not pointer. A name not in the list asserts in debug builds and
    // otherwise maps to position 0.
    for (std::size_t i = 0; i < kReferredAmounts.size(); ++i) {
        if (std::strcmp(kReferredAmounts[i], name) == 0)
            return i;
    }
    Q_ASSERT(false);
    return 0;
}

} // namespace

DosDecoder::DosDecoder(const DosReadSettings& settings)
    : settings_(settings)
{
}

DosDecoder::Status DosDecoder::decode(QByteArrayView file, EstimateContent& content) const
{
    // fromRawData does not copy, so `file` must stay alive until the decode returns.
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, content, nullptr);
}

DosDecoder::Status DosDecoder::decode(
    QIODevice& file, EstimateContent& content, EstimateSink* sink) const
{
    // The size is refused before any record is read.
    if (file.size() > maxDosFileSize())
        throw EstimateFileError(fileTooLargeMessage(file.size(), maxDosFileSize()));
    RecordStream records(file, kRecordSize);
    // A file shorter than one whole record is reported as not an estimate file rather than thrown
    // as damaged.
    if (records.count() == 0)
        return Status::NotEstimateFile;
    if (records.remainder() != 0)
        throw EstimateFileError(truncatedRecordMessage(records.fileSize(), kRecordSize));
    if (records.count() < kHeaderRecords)
        throw EstimateFileError(truncatedHeaderMessage(records.count(), kHeaderRecords));
    QByteArray headers;
    // The loop stops once the last header record is read, so the main loop starts at record
    // kHeaderRecords.
    while (records.index() + 1 < kHeaderRecords && records.next())
        headers += records.record();
    content.hasHeader = true;
    decodeHeader(headers, content.header);

    ReferringLines referring;
    std::vector<WorkItemRecord> workItems;
    // One flag per 16-bit value; casting to quint16 gives negative numbers their own slot (-1 uses
    // 65535).
    std::vector<bool> seen(std::size_t(1) << 16);
    std::vector<qint64> lineRecords;
    qint64 workItemNo = 0;
    // Numbering restarts at 1 after each work item; since the first record after the header is
    // always a work item, every line gets a work-item number.
    qint64 lineNo = 1;
    while (records.next()) {
        const qint64 record = records.index();
        // The record after the header is a work item whatever its first byte says.
        if (record == kHeaderRecords || records.kind() >= kFirstWorkItemMark) {
            WorkItemRecord& item = workItems.emplace_back(decodeWorkItem(records.record()));
            item.record = record;
            workItemNo = item.kouNo;
            if (seen[quint16(item.kouNo)])
                throw EstimateFileError(repeatedWorkItemMessage(record, workItemNo));
            seen[quint16(item.kouNo)] = true;
            lineNo = 1;
            continue;
        }
        // A full batch leaves for the sink, with its record numbers, before the next line is
        // added.
        if (sink && content.lines.size() >= kSinkBatch)
            handOverRows(*sink, &EstimateSink::addLines, content.lines, lineRecords);
        const Row& line = content.lines.emplace_back(readingRecord(
            record, [&] { return decodeLine(records.record(), workItemNo, lineNo); }));
        ++lineNo;
        lineRecords.push_back(record);
        // `line` refers into content.lines and is used before the next emplace_back or hand-over
        // can move it.
        noteReferringLine(line, referring);
    }
    if (sink)
        handOverRows(*sink, &EstimateSink::addLines, content.lines, lineRecords);
    // Work items wait until every line is read, because the line a work item's totals come from
    // may follow it in the file.
    addWorkItems(workItems, referring, content, sink);
    return Status::Decoded;
}

// Each header record's fields under its own number, so a value the tables cannot take names
// the record it stands in.
void DosDecoder::decodeHeader(QByteArrayView file, Row& header) const
{
    // Each header record is decoded under its own number, 0 to 2, so a conversion failure names
    // the right record.
    readingRecord(0, [&] { decodeHeader1(recordAt(file, 0), header); });
    readingRecord(1, [&] { decodeHeader2(recordAt(file, 1), header); });
    readingRecord(2, [&] { decodeHeader3(recordAt(file, 2), header); });
}

void DosDecoder::decodeHeader1(QByteArrayView first, Row& header)
{
    setFields(header, header1Fields(), first);
    const QString title = printTitle(text::readUInt8(first, 226));
    if (!title.isEmpty())
        header.set(fld::fHyodai, title);
    // The big-endian value is divided by 10 and rounded in the current floating-point mode, to
    // nearest-even by default: 105 gives 10.5, which becomes 10.
    header.set(fld::fZRitsu, qint64(std::nearbyint(text::readInt16BigEndian(first, 243) / 10.0)));
}

void DosDecoder::decodeHeader2(QByteArrayView second, Row& header)
{
    setFields(header, header2Fields(), second);
    const QString keisyo = honorific(text::readUInt8(second, 114));
    if (!keisyo.isEmpty())
        header.set(fld::fKeisyo, keisyo);
}

void DosDecoder::decodeHeader3(QByteArrayView third, Row& header)
{
    // The header-3 reals are kept by name so fZai and fZGen can be computed as what their totals
    // leave after the other classes.
    QHash<QByteArray, Currency> totals;
    for (const DosField& field : header3Fields()) {
        setField(header, field, third);
        if (isReal(field.encoding))
            totals.insert(field.name, readReal(third, field.offset, field.encoding));
    }
    header.set(fld::fPPatNo, QStringLiteral("1"));
    // Nulls become zero before fZai and fZGen are set, so these two are never overwritten
    // afterwards.
    setNullNumbersToZero(header);
    setReal(header, fld::fZai,
        difference(totals[fld::fKin],
            {totals[fld::fRKin], totals[fld::fKKin], totals[fld::fTa0Kin], totals[fld::fTa1Kin],
                totals[fld::fTa2Kin], totals[fld::fZei]}));
    setReal(header, fld::fZGen,
        difference(totals[fld::fGenka],
            {totals[fld::fRGen], totals[fld::fKGen], totals[fld::fTa0Gen], totals[fld::fTa1Gen],
                totals[fld::fTa2Gen]}));
}

DosDecoder::WorkItemRecord DosDecoder::decodeWorkItem(QByteArrayView record)
{
    WorkItemRecord item;
    // Read as 16 bits and kept signed, so the seen-table in decode can index it after a quint16
    // cast.
    item.kouNo = qint16(text::readInt16(record, kWorkItemNoOffset));
    item.referenced = text::readUInt8(record, 0) == kReferencedWorkItemMark;
    // Work item 0 is the top level and gets no parent; the row then carries no fOKouNo.
    if (item.kouNo != 0) {
        const qint16 parent = qint16(text::readInt16(record, kParentNoOffset));
        // A parent outside the work-item numbers hangs the item on the top level.
        item.parent = parent < 0 || parent > kMaxWorkItemNo ? qint16(0) : parent;
    }
    // Two spaces in the print-header bytes mean the item has no print number.
    item.hasPrintNo = text::readTextBytes(record, kPrintHeaderOffset, 2) != "  ";
    if (item.hasPrintNo)
        item.printNo = qint16(text::readInt16(record, kPrintHeaderOffset));
    return item;
}

Row DosDecoder::workItemRow(const WorkItemRecord& item)
{
    Row workItem = newWorkItemRow();
    workItem.set(fld::fKouNo, qint64(item.kouNo));
    workItem.set(fld::fFLG, qint64(item.referenced ? 1 : 0));
    if (item.kouNo != 0)
        workItem.set(fld::fOKouNo, qint64(item.parent));
    if (item.hasPrintNo)
        workItem.set(fld::fPNo, qint64(item.printNo));
    return workItem;
}

Row DosDecoder::decodeLine(QByteArrayView record, qint64 workItemNo, qint64 lineNo) const
{
    static const QStringList kTextAmounts{fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen, fld::fKin};
    Row line = newLineRow();
    const int kind = text::readUInt8(record, 0);
    const qint64 code = mappedCode(text::readInt16(record, kLineCodeOffset));
    line.set(fld::fKouNo, workItemNo);
    line.set(fld::fGyoNo, lineNo);
    line.set(fld::fHinCD, QString::number(code));
    line.set(fld::fGyoKu, qint64(kind));
    setText(line, fld::fMei,
        text::readTextBytes(
            record, kLineNameOffset, kind == kNoteLine ? kNoteLineNameWidth : kLineNameWidth));
    // Item-title and note lines skip amount decoding; their number fields become zero through
    // setNullNumbersToZero.
    if (code != kItemTitleCode && code != kNoteCode)
        decodeLineAmounts(record, kind, code, line);
    line.set(fld::fSHin, code);
    setNullNumbersToZero(line);
    // Runs after setNullNumbersToZero so the tax line's float amounts end at 0.0 whatever was
    // read.
    if (kind == kTaxLine)
        zeroAmountsAfterRate(line);
    if (kind == kSubtotalLine) {
        line.set(fld::fMasTan, 0.0);
        line.set(fld::fMasGen, 0.0);
    }
    // These amount columns may be text; an empty one becomes "0".
    for (const QString& name : kTextAmounts) {
        if (textOf(line.value(name)).isEmpty())
            line.set(name, QStringLiteral("0"));
    }
    return line;
}

void DosDecoder::decodeLineAmounts(QByteArrayView record, int kind, qint64 code, Row& line) const
{
    setFields(line, lineBodyFields(), record);
    // Tax and subtotal lines hold 16-bit integer quantities, the cost quantity at its own offset;
    // other lines hold 32-bit MBF reals.
    if (kind == kTaxLine || kind == kSubtotalLine) {
        setWhole(line, fld::fMSu, text::readInt16(record, kLineQuantityOffset));
        setWhole(line, fld::fGSu, text::readInt16(record, kLineWholeCostQuantityOffset));
    } else {
        setReal(line, fld::fMSu, readReal(record, kLineQuantityOffset, DosEncoding::Mbf32));
        setReal(line, fld::fGSu, readReal(record, kLineCostQuantityOffset, DosEncoding::Mbf32));
    }
    Currency amount;
    if (kind == kPriceTextLine) {
        setText(
            line, fld::fTanStr, priceText(record, kLineUnitPriceOffset, kUnitPriceTextTailOffset));
        setText(line, fld::fKinStr, priceText(record, kLineUnitCostOffset, kAmountTextTailOffset));
    } else {
        amount = readReal(record, kLineAmountOffset, DosEncoding::Mbf64);
        setReal(line, fld::fMTan, readReal(record, kLineUnitPriceOffset, DosEncoding::Mbf64));
        setReal(line, fld::fMGen, readReal(record, kLineUnitCostOffset, DosEncoding::Mbf64));
        setReal(line, fld::fKin, amount);
    }
    const Currency cost = readReal(record, kLineCostOffset, DosEncoding::Mbf64);
    const qint64 itemKind = text::readInt16(record, kLineItemKindOffset);
    // An item kind from 1 to 9899 puts the whole amount and cost into the material share; the
    // block below may replace both.
    if (itemKind > 0 && itemKind < 9900 && kind != kPriceTextLine) {
        setReal(line, fld::fZai, amount);
        setReal(line, fld::fZGen, cost);
    }
    QHash<QByteArray, Currency> classes;
    for (const DosField& field : lineClassAmountFields()) {
        setField(line, field, record);
        classes.insert(field.name, readReal(record, field.offset, field.encoding));
    }
    // Example: amount 1000, tax 100, labour 300, other classes 0 gives fZai 600; the material cost
    // takes the same remainder of the cost.
    if (code < 1000 || kind == kSubtotalLine) {
        // Lines that refer to a work item hold its total: the material share is the rest.
        const Currency tax = readReal(record, kLineTaxOfItemOffset, DosEncoding::Mbf32);
        setReal(line, fld::fZai,
            difference(amount,
                {tax, classes[fld::fRoumu], classes[fld::fKeihi], classes[fld::fEKei],
                    classes[fld::fEKei1], classes[fld::fEKei2]}));
        setReal(line, fld::fZGen,
            difference(cost,
                {classes[fld::fRGen], classes[fld::fKGen], classes[fld::fEGen],
                    classes[fld::fEGen1], classes[fld::fEGen2]}));
    }
}

void DosDecoder::noteReferringLine(const Row& line, ReferringLines& referring)
{
    // Lines are kept by their code; a later line replaces the kept one only when its key is
    // smaller, so on an equal key the first line stays.
    const qint64 code = integerOf(line.value(fld::fHinCD));
    const std::pair<qint64, qint64> key = lineKey(line);
    const auto found = referring.find(code);
    if (found != referring.end() && !(key < found->second.key))
        return;
    ReferringLine& kept = referring[code];
    kept.key = key;
    for (std::size_t i = 0; i < kReferredAmounts.size(); ++i)
        kept.amounts[i] = lineAmount(line, kReferredAmounts[i]);
}

void DosDecoder::addWorkItems(const std::vector<WorkItemRecord>& items,
    const ReferringLines& referring, EstimateContent& content, EstimateSink* sink) const
{
    std::vector<qint64> itemRecords;
    // Items keep their file order; each row's record number travels with it to the sink.
    for (const WorkItemRecord& item : items) {
        Row& workItem = content.workItems.emplace_back(workItemRow(item));
        itemRecords.push_back(item.record);
        // The referring line is the one whose code equals this item's number.
        const auto found = referring.find(item.kouNo);
        if (found != referring.end())
            readingRecord(item.record, [&] { deriveTotalsFrom(found->second, workItem); });
        // Items with no referring line, or a zero quantity, get their totals as zero here.
        setNullNumbersToZero(workItem);
        if (sink && content.workItems.size() >= kSinkBatch)
            handOverRows(*sink, &EstimateSink::addWorkItems, content.workItems, itemRecords);
    }
    if (sink)
        handOverRows(*sink, &EstimateSink::addWorkItems, content.workItems, itemRecords);
}

void DosDecoder::deriveTotalsFrom(const ReferringLine& line, Row& workItem) const
{
    static constexpr std::array<std::pair<const char*, const char*>, 8> kAmounts{{
        {fld::fTKin, fld::fKin},
        {fld::fTZai, fld::fZai},
        {fld::fTRou, fld::fRoumu},
        {fld::fTKei, fld::fKeihi},
        {fld::fTEKei, fld::fEKei},
        {fld::fTEKei1, fld::fEKei1},
        {fld::fTEKei2, fld::fEKei2},
        {fld::fTZei, fld::fMKake1},
    }};
    static constexpr std::array<std::pair<const char*, const char*>, 7> kCosts{{
        {fld::fTGen, fld::fGen},
        {fld::fTZGen, fld::fZGen},
        {fld::fTRGen, fld::fRGen},
        {fld::fTKGen, fld::fKGen},
        {fld::fTEGen, fld::fEGen},
        {fld::fTEGen1, fld::fEGen1},
        {fld::fTEGen2, fld::fEGen2},
    }};
    auto amount = [&](const char* name) { return line.amounts[referredAmount(name)]; };
    // The exact quotient, rounded once; one beyond the money range is refused as before.
    auto perUnit = [&](model::RoundingMode mode, int digits, const char* name, double quantity) {
        // roundedRatio gets the amount, Currency::Scale and the quantity's scaled integer; when it
        // yields nothing, the double quotient is rounded instead. Example: amount 1000, quantity
        // 3, 0 digits, half away from zero gives 333.
        const std::optional<Currency> quotient = model::roundedRatio(mode, digits,
            toCurrency(amount(name)), Currency::Scale, toCurrency(quantity).scaled());
        return quotient ? quotient->toDouble()
                        : model::RoundCurrency(mode, digits, toCurrency(amount(name) / quantity));
    };
    const double quantity = amount(fld::fMSu);
    // A zero quantity leaves the amount totals untouched rather than dividing by zero.
    if (quantity != 0) {
        for (const auto& [target, source] : kAmounts)
            setReal(workItem, target,
                toCurrency(perUnit(settings_.amountRounding, 0, source, quantity)));
        // Always three decimals, half away from zero, whatever the amount setting: 10 over 3 gives
        // 3.333.
        setReal(workItem, fld::fTKake1,
            toCurrency(perUnit(model::RoundingMode::HalfAwayFromZero, 3, fld::fMasTan, quantity)));
    }
    // With CostQuantity the costs divide by the line's fGSu; otherwise by the same quantity as the
    // amounts.
    const double costQuantity
        = settings_.costCalcMode == model::CostBasis::CostQuantity ? amount(fld::fGSu) : quantity;
    if (costQuantity != 0) {
        for (const auto& [target, source] : kCosts)
            setReal(workItem, target,
                toCurrency(perUnit(settings_.amountRounding, 0, source, costQuantity)));
        setReal(workItem, fld::fTKake2,
            toCurrency(
                perUnit(model::RoundingMode::HalfAwayFromZero, 3, fld::fMasGen, costQuantity)));
    }
}

} // namespace rova::formats
