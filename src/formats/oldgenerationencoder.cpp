/*
 * Writes an estimate's rows back as the fixed-size records of an older generation: header, lines,
 * work items, grid, memo, then embedded reports. Each part goes through a RecordCodec built from
 * the generation layout, and RecordWriter opens each record with start and closes it with finish.
 * The generation given to the constructor, or else the layout's own, decides which fields and
 * records are left out.
 */
#include "formats/oldgenerationencoder.h"
#include "model/schema/fieldnames.h"

#include "formats/fixedfield.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

namespace rova::formats {

using Kind = OldRecordKind;

namespace {

constexpr int kMemoSliceSize = 344;
constexpr int kLastLineKindWritten = 10; // kinds above are payment lines
constexpr int kHighestTaxModeKept = 2;

std::initializer_list<const char*> skippedHeaderFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kOwnCompany = {fld::fSyaCD};
    // For generation 2 and below the header codec leaves out fSyaCD.
    return generation > 2 ? kNone : kOwnCompany;
}

std::initializer_list<const char*> skippedLineFields(int generation)
{
    static constexpr std::initializer_list<const char*> kNone = {};
    static constexpr std::initializer_list<const char*> kSupplier = {fld::fHatCD};
    // Likewise, line records leave out fHatCD for generation 2 and below.
    return generation > 2 ? kNone : kSupplier;
}

} // namespace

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
              ? std::initializer_list<const char*>{fld::fCColor, fld::fFColor}
              : std::initializer_list<const char*>{})
{
}

QByteArray OldGenerationEncoder::encode(const EstimateContent& content) const
{
    RecordWriter out(layout_.recordSize, quint8(Kind::LongText), quint8(Kind::Chunk));
    encodeHeader(content, out);
    encodeLines(content, out);
    // writeSlots packs work items workItemSlots to a record, handing the lambda each item with the
    // slot it goes in.
    out.writeSlots(Kind::WorkItem, content.workItems.size(), layout_.workItemSlots,
        [&](QByteArray& rec, std::size_t item, int slot) {
            workItem_.encode(content.workItems[item], rec, slot);
        });
    encodeGrid(gridColumns(content), out);
    // Memos are written only from generation 3 up, in slices of kMemoSliceSize bytes.
    if (generation_ > 2)
        out.writeMemo(Kind::Memo, content.memo, kMemoSliceSize);
    if (layout_.longTextsAndObjects) {
        for (const EmbeddedReport& report : content.reports)
            out.writeReport(report);
    }
    return out.take();
}

void OldGenerationEncoder::encodeHeader(const EstimateContent& content, RecordWriter& out) const
{
    header1_.encode(content.header, out.start(Kind::Header1));
    out.finish();
    QByteArray& second = out.start(Kind::Header2);
    header2_.encode(content.header, second);
    // The tax-mode byte at offset 16 is capped: when the layout limits tax modes, a mode of 3 or
    // more is written as 1.
    if (layout_.limitsTaxMode && text::readUInt8(second, 16) > kHighestTaxModeKept)
        text::writeUInt8(second, 16, 1);
    out.finish();
    QByteArray& third = out.start(Kind::Header3);
    header3_.encode(content.header, third);
    text::writeUInt16(third, layout_.versionOffset, std::uint16_t(layout_.fileVersion));
    out.finish();
}

void OldGenerationEncoder::encodeLines(const EstimateContent& content, RecordWriter& out) const
{
    for (const Row& line : content.lines) {
        // Lines with an empty product code are not written.
        if (textOf(line.value(fld::fHinCD)).isEmpty())
            continue;
        if (layout_.skipsPaymentLines && integerOf(line.value(fld::fGyoKu)) > kLastLineKindWritten)
            continue;
        line_.encode(line, out.start(Kind::Line));
        out.finish();
        if (layout_.longTextsAndObjects)
            out.writeLineObjects(line);
    }
    out.finishLineObjects();
}

bool OldGenerationEncoder::writesColumn(const Row& column) const
{
    return IsColumnWritten(textOf(column.value(fld::fFldName)), layout_.leftOutColumns);
}

std::vector<const Row*> OldGenerationEncoder::gridColumns(const EstimateContent& content) const
{
    std::vector<const Row*> columns;
    // Detail columns are filtered only by leftOutColumns; layout rows are filtered by layout
    // number as well.
    if (layout_.grid == GridRecords::DetailColumns) {
        for (const Row& column : content.detailColumns) {
            if (writesColumn(column))
                columns.push_back(&column);
        }
        return columns;
    }
    // Generation 5 knows layouts 1 and 2; layout 3 is stored as a copy of layout 1.
    auto layoutNo = [](const Row& row) { return integerOf(row.value(fld::fPHyo)); };
    for (const Row& row : content.layoutRows) {
        if (layoutNo(row) > 2)
            break;
        if (writesColumn(row))
            columns.push_back(&row);
    }
    if (textOf(content.header.value(fld::fPHyo)) == QLatin1String("3")) {
        const std::size_t firstPass = columns.size();
        // Only the leading run of layout-1 columns is repeated: for layouts 1, 1, 2 two null
        // entries are appended, and encodeGrid fills them from the first two columns.
        for (std::size_t i = 0; i < firstPass && layoutNo(*columns[i]) == 1; ++i)
            columns.push_back(nullptr); // layout 1 again, as layout 3
    }
    return columns;
}

void OldGenerationEncoder::encodeGrid(
    const std::vector<const Row*>& columns, RecordWriter& out) const
{
    std::size_t copied = 0; // next layout-1 column to store again as layout 3
    out.writeSlots(Kind::GridLayout, columns.size(), layout_.gridSlots,
        [&](QByteArray& rec, std::size_t item, int slot) {
            if (const Row* column = columns[item]) {
                grid_.encode(*column, rec, slot);
                return;
            }
            // A null entry repeats the column at copied, which walks from the start of the list,
            // matching the leading layout-1 run that gridColumns counted.
            grid_.encode(*columns[copied++], rec, slot);
            // The slot's first grid field is then set to 3, so the copy reads as layout 3.
            text::writeInt8(rec, layout_.gridSlot[0].offsetOf(slot), 3);
        });
}

} // namespace rova::formats
