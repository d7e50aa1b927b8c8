/*
 * Turns the records of an older-generation estimate file into header, line, work-item and grid
 * rows. decode restarts the record reader and layout steps, checks that the first record is a
 * header, then sends every record by kind to a method that decodes it through a RecordCodec built
 * from the generation layout. The per-kind methods then apply generation rules such as rounding
 * rates and zeroing nulls. The reader keeps memo, long-text and object state across records until
 * decode copies the memo out.
 */
#include "formats/oldgenerationdecoder.h"
#include "model/schema/fieldnames.h"

#include "formats/estimatefileerror.h"
#include "formats/nullnumbers.h"
#include "model/currency.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

using Kind = OldRecordKind;

namespace {

// Byte offset of the 32-bit code a line record carries, stored as fSHin.
constexpr int kLineCodeOffset = 5;
// Line kind (fGyoKu) of a tax line, whose amount fields are cleared.
constexpr int kTaxLineKind = 4;

/// A float field taken to four decimals (the oldest generations' rates and totals).
void roundToFourDecimals(Row& row, const char* name)
{
    // Currency holds four decimals, so 0.123456 comes back with four; a value fromDouble refuses,
    // or a field that is not a double such as null, is left unchanged.
    FieldValue& value = row.at(row.column(QString::fromLatin1(name)));
    if (const double* number = std::get_if<double>(&value)) {
        if (const std::optional<model::Currency> amount = model::Currency::fromDouble(*number))
            value = amount->toDouble();
    }
}

} // namespace

OldGenerationDecoder::OldGenerationDecoder(const GenerationLayout& layout, bool withLayouts)
    : layout_(layout)
    , withLayouts_(withLayouts)
    , reader_(layout.recordSize)
    , header1_(layout.header1, headerDef())
    , header2_(layout.header2, headerDef())
    , header3_(layout.header3, headerDef())
    , line_(layout.line, lineDef())
    , workItem_(layout.workItem, workItemDef())
    , grid_(layout.gridSlot, layoutDef(), {fld::fCColor, fld::fFColor})
{
}

OldGenerationDecoder::Status OldGenerationDecoder::decode(
    QByteArrayView file, EstimateContent& content)
{
    // Both are restarted for every file, so nothing from an earlier decode carries over.
    reader_.start(file);
    layoutSteps_.restart();
    if (reader_.count() == 0 || reader_.kind(0) != quint8(Kind::Header1))
        return Status::NotEstimateFile;
    // The index goes by reference down to readObject, so the loop can resume after records that
    // call consumed.
    for (int index = 0; index < reader_.count(); ++index)
        decodeRecord(index, content);
    // Closes the last layout number by removing its positions past the last row read; nothing is
    // logged when no layout rows were read.
    if (withLayouts_ && layout_.grid == GridRecords::LayoutRows && !content.layoutRows.empty())
        layoutSteps_.truncate(content);
    content.memo = reader_.memo();
    return Status::Decoded;
}

void OldGenerationDecoder::decodeRecord(int& index, EstimateContent& content)
{
    const QByteArrayView rec = reader_.record(index);
    switch (Kind(reader_.kind(index))) {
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
        // Generation-5 layouts keep grid records as numbered layout rows, others as the editor's
        // detail columns; without withLayouts they are dropped.
        if (withLayouts_ && layout_.grid == GridRecords::LayoutRows)
            decodeLayoutRows(rec, content);
        else if (withLayouts_)
            decodeDetailColumns(rec, content);
        break;
    case Kind::Memo:
        reader_.addMemo(rec, layout_.memoReadWidth);
        break;
    case Kind::LongText:
        if (layout_.longTextsAndObjects)
            reader_.readLongTexts(rec, content);
        break;
    case Kind::Chunk:
        if (layout_.longTextsAndObjects)
            reader_.readObject(index, content);
        break;
    default:
        break; // unknown kinds are skipped
    }
}

void OldGenerationDecoder::decodeHeader1(QByteArrayView rec, EstimateContent& content) const
{
    if (content.hasHeader)
        throw EstimateFileError(QStringLiteral("ｺｰﾄﾞ番号が重複しています"));
    content.hasHeader = true;
    header1_.decode(rec, content.header);
    // A missing company code is stored as 0.
    if (isNull(content.header.value(fld::fSyaCD)))
        content.header.set(fld::fSyaCD, qint64(0));
}

void OldGenerationDecoder::decodeHeader2(QByteArrayView rec, EstimateContent& content) const
{
    header2_.decode(rec, content.header);
    const int orderState = content.header.column(fld::fJyuKu);
    // An order state that reads as 0 becomes the text "1".
    if (integerOf(content.header.at(orderState)) == 0)
        content.header.at(orderState) = QStringLiteral("1");
}

void OldGenerationDecoder::decodeHeader3(QByteArrayView rec, EstimateContent& content) const
{
    header3_.decode(rec, content.header);
    content.version = text::readUInt16(rec, layout_.versionOffset);
    if (layout_.roundsRatesOnReading) {
        roundToFourDecimals(content.header, fld::fBuKin);
        roundToFourDecimals(content.header, fld::fBuGen);
        // fSouKin is reset to 0.0 in these generations whatever the file holds.
        content.header.set(fld::fSouKin, 0.0);
    }
}

void OldGenerationDecoder::decodeLine(QByteArrayView rec, EstimateContent& content)
{
    Row& line = content.lines.emplace_back(lineDef());
    line_.decode(rec, line);
    line.set(fld::fSHin, qint64(text::readInt32(rec, kLineCodeOffset)));
    if (layout_.roundsRatesOnReading) {
        for (const char* name :
            {fld::fKake, fld::fMasTan, fld::fMasGen, fld::fMKake1, fld::fMKake2})
            roundToFourDecimals(line, name);
    }
    if (integerOf(line.value(fld::fGyoKu)) == kTaxLineKind) {
        const int last = line.column(fld::fEGen2);
        // Every column from fGen through fEGen2 in the line table's column order is zeroed, so the
        // range follows that order.
        for (int column = line.column(fld::fGen); column <= last; ++column)
            line.at(column) = 0.0;
    }
    // Runs after the rounding and tax clearing, so only fields still unset become 0.
    setNullNumbersToZero(line);
    reader_.addLine(
        content, integerOf(line.value(fld::fKouNo)), integerOf(line.value(fld::fGyoNo)));
}

void OldGenerationDecoder::decodeWorkItems(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < layout_.workItemSlots; ++slot) {
        Row workItem(workItemDef());
        workItem_.decode(rec, workItem, slot);
        // Work item 0 always comes first: a later slot numbered 0 is empty.
        if (slot > 0 && integerOf(workItem.value(fld::fKouNo)) == 0)
            break;
        if (layout_.roundsRatesOnReading) {
            roundToFourDecimals(workItem, fld::fTKake1);
            roundToFourDecimals(workItem, fld::fTKake2);
        }
        setNullNumbersToZero(workItem);
        content.workItems.push_back(std::move(workItem));
    }
}

bool OldGenerationDecoder::gridSlot(QByteArrayView rec, int slot, Row& row, bool& end) const
{
    static const QString kAmountField = fld::fKin;
    grid_.decode(rec, row, slot);
    const QString name = textOf(row.value(fld::fFldName));
    end = name.isEmpty();
    // A name the line table lacks skips the slot but does not end the record: slots "fKin", "zz",
    // "" give one row and stop at the third.
    if (end || lineDef().fieldIndex(name) < 0)
        return false;
    // The amount column is stored with fRead 0 whatever the slot holds.
    if (name == kAmountField)
        row.set(fld::fRead, qint64(0));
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
        // LayoutSteps numbers the row and, on a new layout number, first closes the previous one.
        layoutSteps_.add(std::move(row), content);
    }
}

void OldGenerationDecoder::decodeDetailColumns(QByteArrayView rec, EstimateContent& content) const
{
    for (int slot = 0; slot < layout_.gridSlots; ++slot) {
        Row row(layoutDef());
        bool end = false;
        // Detail columns get no positions or layout numbers; they are appended in slot order.
        if (gridSlot(rec, slot, row, end))
            content.detailColumns.push_back(std::move(row));
        else if (end)
            break;
    }
}

} // namespace rova::formats
