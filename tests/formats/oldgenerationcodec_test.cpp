/*
 * Exercises the generation 3, 4 and 5 encoder and decoder on bytes in memory. Records are cut from
 * an encoded file by the layout's recordSize, and the kind byte at offset 0 of each shows which
 * records were written and in what order. Small helpers build a header-only estimate, work-item
 * rows and grid column rows, and decoded() runs the decoder and expects Decoded. The tests pin
 * field placement, record counts, widths that differ by generation, lines and columns an older
 * generation drops, the reduced legacy variant chosen by file name, byte-identical round trips,
 * refusal of damaged files, and what a generation lacks.
 */
#include "model/schema/fieldnames.h"
#include "support/contentrows.h"

#include "formats/estimatefileerror.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/sampleestimate.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fld = rova::fld;

using namespace rova::formats;
using rova::formats::test::lineWith;
using rova::text::readInt16;
using rova::text::readUInt16;
using rova::text::readUInt8;

namespace {

// Every test below uses these three layouts by reference.
const GenerationLayout& gen5 = old::generation5();
const GenerationLayout& gen4 = old::generation4();
const GenerationLayout& gen3 = old::generation3();

// A header with only fJyuKu set, to "1". Encoded, it is just the three header records of kinds 0,
// 1 and 2, and most tests start from it.
EstimateContent emptyEstimate()
{
    EstimateContent content;
    content.hasHeader = true;
    content.header.set(fld::fJyuKu, QStringLiteral("1"));
    return content;
}

// Record index of the file as a view. sliced requires the range to lie inside the file, so callers
// keep index below file.size() / recordSize. For example, gen5 record 2 starts at 2 × 586 = 1172.
QByteArrayView recordAt(const QByteArray& file, const GenerationLayout& layout, int index)
{
    return QByteArrayView(file).sliced(qsizetype(index) * layout.recordSize, layout.recordSize);
}

// The integer division counts only whole records, so any trailing partial record is left out of
// the list.
std::vector<int> kinds(const QByteArray& file, const GenerationLayout& layout)
{
    std::vector<int> result;
    for (int i = 0; i < file.size() / layout.recordSize; ++i)
        result.push_back(readUInt8(recordAt(file, layout, i), 0));
    return result;
}

// With withLayouts true, the decoder gets Part::Estimate. With false it gets
// EstimateWithoutLayouts, which the grid test below shows leaves both detailColumns and layoutRows
// empty.
GenerationDecoder decoder(const GenerationLayout& layout, bool withLayouts)
{
    return GenerationDecoder(layout,
        withLayouts ? GenerationDecoder::Part::Estimate
                    : GenerationDecoder::Part::EstimateWithoutLayouts);
}

// EXPECT_EQ rather than ASSERT is used here, so a failed decode still returns whatever content was
// filled and the calling test goes on to report its own mismatches.
EstimateContent decoded(
    const QByteArray& file, const GenerationLayout& layout, bool withLayouts = true)
{
    EstimateContent content;
    EXPECT_EQ(
        decoder(layout, withLayouts).decode(file, content), GenerationDecoder::Status::Decoded);
    return content;
}

Row workItem(int number)
{
    Row item = newWorkItemRow();
    item.set(fld::fKouNo, qint64(number));
    return item;
}

// A grid column row of width 60, with fRead 0 for fKin and 1 for every other name, so a round trip
// can show that per-row values survive. With layoutNo 0 it is a detail column without fPHyo or
// fNo. With layoutNo above 0 it is a row of that layout at position no.
Row column(const char* name, int layoutNo = 0, int no = 0)
{
    Row row = newLayoutRow();
    row.set(fld::fFldName, QString::fromLatin1(name));
    row.set(fld::fWidth, qint64(60));
    row.set(
        fld::fRead, qint64(std::strcmp(name, fld::fKin) == 0 ? 0 : 1)); // fKin is never read-only
    if (layoutNo > 0) {
        row.set(fld::fPHyo, qint64(layoutNo));
        row.set(fld::fNo, qint64(no));
    }
    return row;
}

QStringList columnNames(const std::vector<Row>& rows)
{
    QStringList names;
    for (const Row& row : rows)
        names << textOf(row.value(fld::fFldName));
    return names;
}

} // namespace

// Marks every byte each field claims and fails on a byte claimed twice or past the record's end.
// Byte 0 is reserved for the kind. Work-item fields repeat in workItemSlots slots and grid fields
// in gridSlots slots, each slot placed by offsetOf(slot). Single records use slot 0 only.
TEST(OldGenerationLayouts, FieldsLieInsideTheirRecordsWithoutOverlap)
{
    for (const GenerationLayout* layout : {&gen5, &gen4, &gen3}) {
        const int slotsOfWorkItems = layout->workItemSlots;
        for (auto [fields, slotCount] : {std::pair{layout->header1, 1}, {layout->header2, 1},
                 {layout->header3, 1}, {layout->line, 1}, {layout->workItem, slotsOfWorkItems},
                 {layout->gridSlot, layout->gridSlots}}) {
            // A fresh map per field group, since each group describes a record of its own and may
            // reuse the same offsets.
            std::vector<bool> used(std::size_t(layout->recordSize), false);
            used[0] = true; // the kind byte
            for (const RecordField& field : fields) {
                for (int slot = 0; slot < slotCount; ++slot) {
                    for (int b = 0; b < field.width; ++b) {
                        const int at = field.offsetOf(slot) + b;
                        ASSERT_LT(at, layout->recordSize) << field.name;
                        EXPECT_FALSE(used[std::size_t(at)])
                            << layout->generation << " " << field.name << " at " << at;
                        used[std::size_t(at)] = true;
                    }
                }
            }
        }
    }
}

TEST(OldGenerationEncoding, EmptyEstimateIsThreeRecords)
{
    // The 1758 bytes are three gen5 records of 586. The third header record carries the word 500
    // at offset 453, and gen3's three records are 346 bytes each.
    const QByteArray file = GenerationEncoder(gen5).encode(emptyEstimate());
    EXPECT_EQ(file.size(), 1758);
    EXPECT_EQ(kinds(file, gen5), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(readUInt16(recordAt(file, gen5, 2), 453), 500);
    EXPECT_EQ(GenerationEncoder(gen3).encode(emptyEstimate()).size(), 3 * 346);
}

// The first header record is byte-identical in generations 4 and 5. The third differs only in the
// word at offset 453, 400 against 500. Patching that word in gen4's record makes it equal gen5's
// in full.
TEST(OldGenerationEncoding, Generation4DiffersFrom5InTheVersionWordOfTheSharedHeaders)
{
    const EstimateContent estimate = sampleEstimate();
    const QByteArray five = GenerationEncoder(gen5).encode(estimate);
    const QByteArray four = GenerationEncoder(gen4).encode(estimate);
    EXPECT_EQ(recordAt(five, gen5, 0), recordAt(four, gen4, 0));
    QByteArray third = recordAt(four, gen4, 2).toByteArray();
    EXPECT_EQ(readUInt16(third, 453), 400);
    rova::text::writeUInt16(third, 453, 500);
    EXPECT_EQ(recordAt(five, gen5, 2), third);
}

// Three work items take two kind-4 records, so each record has two slots. The last record reads 2
// at offset 1 and 0 at offset 3. Decoding still yields three items, so the empty second slot is
// not read back as a fourth.
TEST(OldGenerationEncoding, PacksTwoWorkItemsPerRecord)
{
    EstimateContent content = emptyEstimate();
    for (int i = 0; i < 3; ++i)
        content.workItems.push_back(workItem(i));
    const QByteArray file = GenerationEncoder(gen5).encode(content);
    EXPECT_EQ(kinds(file, gen5), (std::vector<int>{0, 1, 2, 4, 4}));
    EXPECT_EQ(readInt16(recordAt(file, gen5, 4), 1), 2);
    EXPECT_EQ(readInt16(recordAt(file, gen5, 4), 3), 0);
    EXPECT_EQ(decoded(file, gen5).workItems.size(), 3u);
}

TEST(OldGenerationEncoding, NamesKeepTheWidthOfTheirGeneration)
{
    // Thirty-five full-width characters are 70 CP932 bytes. The cases show fMei keeps 70 bytes in
    // gen5 but is cut to 64 in gens 4 and 3. The 20-character fHinban keeps 20 except in gen3,
    // which keeps 16.
    const QString name = QString(35, QChar(u'見')); // 70 bytes
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1));
    content.lines.back().set(fld::fMei, name);
    content.lines.back().set(fld::fHinban, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    struct Case {
        const GenerationLayout* layout;
        int nameBytes;
        int codeBytes;
    };
    for (const Case& c : {Case{&gen5, 70, 20}, Case{&gen4, 64, 20}, Case{&gen3, 64, 16}}) {
        const EstimateContent back
            = decoded(GenerationEncoder(*c.layout).encode(content), *c.layout);
        ASSERT_EQ(back.lines.size(), 1u);
        EXPECT_EQ(rova::text::cp932Length(textOf(back.lines[0].value(fld::fMei))), c.nameBytes);
        EXPECT_EQ(textOf(back.lines[0].value(fld::fHinban)).size(), c.codeBytes);
    }
}

// Of three lines, the second with code 91004 and fGyoKu 11 and the third with an empty code, gen5
// brings back two and gens 4 and 3 one. Gen5 keeps layout rows, so only the layout-1 fMei returns.
// Gens 4 and 3 keep detail columns but drop names they have no place for: gen4 loses fDate and
// fKaMei0, and gen3 also fURL and fSouKin.
TEST(OldGenerationEncoding, OlderGenerationsLeaveOutPaymentLinesAndNewerColumns)
{
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1));
    content.lines.push_back(lineWith(0, 2, QStringLiteral("91004")));
    content.lines.back().set(fld::fGyoKu, qint64(11));
    content.lines.push_back(lineWith(0, 3, QString()));
    for (const char* name :
        {fld::fHinCD, fld::fDate, fld::fMei, fld::fKaMei0, fld::fURL, fld::fSouKin, fld::fKin})
        content.detailColumns.push_back(column(name));
    content.layoutRows.push_back(column(fld::fMei, 1, 1));

    struct Case {
        const GenerationLayout* layout;
        int lines;
        QStringList columns;
    };
    const Case cases[] = {
        {&gen5, 2, {fld::fMei}},
        {&gen4, 1, {fld::fHinCD, fld::fMei, fld::fURL, fld::fSouKin, fld::fKin}},
        {&gen3, 1, {fld::fHinCD, fld::fMei, fld::fKin}},
    };
    for (const Case& c : cases) {
        const EstimateContent back
            = decoded(GenerationEncoder(*c.layout).encode(content), *c.layout);
        EXPECT_EQ(int(back.lines.size()), c.lines) << c.layout->generation;
        // A layout's grid value decides which list the decoder fills, so the expected names are
        // compared with that list.
        EXPECT_EQ(columnNames(c.layout->grid == GridRecords::DetailColumns ? back.detailColumns
                                                                           : back.layoutRows),
            c.columns)
            << c.layout->generation;
    }
}

// With header fPHyo 3 and layout rows for layouts 1, 2 and 3, layout 3's own fMSu row does not
// come back. Instead, layout 1's two rows reappear after layout 2 with fPHyo 3 and their fNo kept,
// making five rows. The fKin row keeps its fRead of 0.
TEST(OldGenerationEncoding, Generation5StoresLayout1AgainAsLayout3)
{
    EstimateContent content = emptyEstimate();
    content.header.set(fld::fPHyo, QStringLiteral("3"));
    content.layoutRows = {column(fld::fHinCD, 1, 1), column(fld::fMei, 1, 2),
        column(fld::fKin, 2, 1), column(fld::fMSu, 3, 1)};
    const EstimateContent back = decoded(GenerationEncoder(gen5).encode(content), gen5);
    ASSERT_EQ(back.layoutRows.size(), 5u);
    EXPECT_EQ(columnNames(back.layoutRows),
        (QStringList{fld::fHinCD, fld::fMei, fld::fKin, fld::fHinCD, fld::fMei}));
    EXPECT_EQ(back.layoutRows[3].value(fld::fPHyo), FieldValue(qint64(3)));
    EXPECT_EQ(back.layoutRows[4].value(fld::fNo), FieldValue(qint64(2)));
    EXPECT_EQ(back.layoutRows[2].value(fld::fRead), FieldValue(qint64(0))); // fKin is editable
}

// Per the cases, gen3 writes the reduced variant only for the lowercase names a.rov and a.qia. The
// reduced file reads back fSyaCD and the line's fHatCD as 0 and the memo as empty. The .qi3 name
// and the uppercase names keep 7, 5 and "memo". Every gen3 variant reads back version 300.
TEST(OldGenerationEncoding, LegacyGenerationFollowsTheName)
{
    EstimateContent content = emptyEstimate();
    content.header.set(fld::fSyaCD, qint64(7));
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.lines.push_back(lineWith(0, 1));
    content.lines.back().set(fld::fHatCD, qint64(5));
    content.memo = QStringLiteral("memo");
    struct Case {
        const char* name;
        qint64 ownCompany;
        qint64 supplier;
        const char* memo;
    };
    const Case cases[] = {
        {"a.qi3", 7, 5, "memo"},
        {"a.rov", 0, 0, ""},
        {"a.qia", 0, 0, ""},
        {"a.ROV", 7, 5, "memo"},
        {"a.QIA", 7, 5, "memo"},
        {"a.QI3", 7, 5, "memo"},
    };
    for (const Case& c : cases) {
        const bool reduced = gen3.writesReducedVariant(c.name);
        const QByteArray file = GenerationEncoder(gen3, {.reduced = reduced}).encode(content);
        EXPECT_EQ(readUInt8(recordAt(file, gen3, 1), 16), 1) << c.name; // tax mode 3 → 1
        const EstimateContent back = decoded(file, gen3);
        EXPECT_EQ(back.header.value(fld::fSyaCD), FieldValue(c.ownCompany)) << c.name;
        EXPECT_EQ(back.lines[0].value(fld::fHatCD), FieldValue(c.supplier)) << c.name;
        EXPECT_EQ(back.memo, QString::fromLatin1(c.memo)) << c.name;
        EXPECT_EQ(back.version, 300);
    }
    // Generations 4 and 5 keep tax mode 3.
    EXPECT_EQ(readUInt8(recordAt(GenerationEncoder(gen4).encode(content), gen4, 1), 16), 3);
}

// Encoding, decoding and encoding again must give the same bytes, and the decoded version must
// equal the layout's fileVersion. Twenty alternating fMei and fKin detail columns make the grid
// records take part.
TEST(OldGenerationCodec, WriteReadWriteIsByteIdentical)
{
    EstimateContent estimate = sampleEstimate();
    for (int i = 0; i < 20; ++i)
        estimate.detailColumns.push_back(column(i % 2 ? fld::fMei : fld::fKin));
    for (const GenerationLayout* layout : {&gen5, &gen4, &gen3}) {
        const QByteArray first = GenerationEncoder(*layout).encode(estimate);
        const EstimateContent back = decoded(first, *layout);
        EXPECT_EQ(back.version, layout->fileVersion);
        const QByteArray second = GenerationEncoder(*layout).encode(back);
        EXPECT_EQ(second, first) << layout->generation;
    }
}

// For gen5, three inputs come back as NotEstimateFile, not an exception: 585 bytes (one short of a
// record), empty input, and mid(586), whose first record is of kind 1 rather than a header.
TEST(OldGenerationDecoding, RefusesFilesWithoutAWholeHeaderRecord)
{
    const QByteArray file = GenerationEncoder(gen5).encode(emptyEstimate());
    for (const QByteArray& bytes : {file.left(585), QByteArray(), file.mid(586)}) {
        EstimateContent content;
        EXPECT_EQ(
            decoder(gen5, true).decode(bytes, content), GenerationDecoder::Status::NotEstimateFile);
    }
    // A file that ends in the middle of a record or before its three header records is
    // damaged: refused.
    const QByteArray legacy = GenerationEncoder(gen3).encode(emptyEstimate());
    // Here 691 is 2 × 346 − 1 and 692 is 2 × 346, both short of the third header record. legacy +
    // '\0' leaves one byte of a fourth record.
    for (const QByteArray& bytes : {legacy.left(691), legacy.left(692), legacy + '\0'}) {
        EstimateContent content;
        EXPECT_THROW(decoder(gen3, true).decode(bytes, content), EstimateFileError) << bytes.size();
    }
    // Exactly the three gen3 header records, 1038 bytes, decode, and fJyuKu comes back as "1".
    EXPECT_EQ(textOf(decoded(legacy.left(3 * 346), gen3).header.value(fld::fJyuKu)), "1");
}

// Generation 4 lacks the header's fZenSei, which comes back as an empty value, and the work item's
// fTNyukin and fTKakeF1, which come back as 0.0. On the 91002 line it keeps the fKin text but
// gives fGen, fRoumu and fTeiTan 0.0. Gen5 keeps fZenSei and fTNyukin. Gen3 fills fSouKin in the
// header and fSouKin and fSouTan on the line with 0.0.
TEST(OldGenerationDecoding, FillsWhatTheGenerationLacks)
{
    EstimateContent content = emptyEstimate();
    content.header.set(fld::fZenSei, 12.5);
    Row item = workItem(0);
    item.set(fld::fTNyukin, 3.0);
    content.workItems.push_back(item);
    Row tax = lineWith(0, 1, QStringLiteral("91002"));
    tax.set(fld::fGyoKu, qint64(4));
    tax.set(fld::fKin, QStringLiteral("80"));
    tax.set(fld::fGen, 70.0);
    tax.set(fld::fRoumu, 5.0);
    content.lines.push_back(tax);

    const EstimateContent four = decoded(GenerationEncoder(gen4).encode(content), gen4);
    EXPECT_EQ(four.header.value(fld::fZenSei), FieldValue());
    EXPECT_EQ(four.workItems[0].value(fld::fTNyukin), FieldValue(0.0));
    EXPECT_EQ(four.workItems[0].value(fld::fTKakeF1), FieldValue(0.0));
    EXPECT_EQ(textOf(four.lines[0].value(fld::fKin)), "80");
    EXPECT_EQ(four.lines[0].value(fld::fGen), FieldValue(0.0));
    EXPECT_EQ(four.lines[0].value(fld::fRoumu), FieldValue(0.0));
    EXPECT_EQ(four.lines[0].value(fld::fTeiTan), FieldValue(0.0));
    // fSHin comes back as the integer 91002, the same digits as the string given to lineWith.
    EXPECT_EQ(four.lines[0].value(fld::fSHin), FieldValue(qint64(91002)));

    const EstimateContent five = decoded(GenerationEncoder(gen5).encode(content), gen5);
    EXPECT_EQ(five.header.value(fld::fZenSei), FieldValue(12.5));
    EXPECT_EQ(five.workItems[0].value(fld::fTNyukin), FieldValue(3.0));

    const EstimateContent three = decoded(GenerationEncoder(gen3).encode(content), gen3);
    EXPECT_EQ(three.header.value(fld::fSouKin), FieldValue(0.0));
    EXPECT_EQ(three.lines[0].value(fld::fSouKin), FieldValue(0.0));
    EXPECT_EQ(three.lines[0].value(fld::fSouTan), FieldValue(0.0));
}

// Rows naming the unknown fNoSuch are dropped on decode, both as gen4 detail columns and as gen5
// layout rows. Without layouts, both lists stay empty. In gen5, fKin, stored at position 3, comes
// back second with fNo 2. The last layout step has no row and fromPosition 3.
TEST(OldGenerationDecoding, GridRecordsOnlyWhenAskedAndOnlyKnownFields)
{
    EstimateContent content = emptyEstimate();
    content.detailColumns = {column(fld::fMei), column("fNoSuch"), column(fld::fKin)};
    content.layoutRows
        = {column(fld::fMei, 1, 1), column("fNoSuch", 1, 2), column(fld::fKin, 1, 3)};
    const QByteArray four = GenerationEncoder(gen4).encode(content);
    EXPECT_EQ(columnNames(decoded(four, gen4).detailColumns), (QStringList{fld::fMei, fld::fKin}));
    EXPECT_TRUE(decoded(four, gen4, false).detailColumns.empty());

    const EstimateContent five = decoded(GenerationEncoder(gen5).encode(content), gen5);
    EXPECT_EQ(columnNames(five.layoutRows), (QStringList{fld::fMei, fld::fKin}));
    EXPECT_EQ(five.layoutRows[1].value(fld::fNo), FieldValue(qint64(2)));
    ASSERT_FALSE(five.layoutSteps.empty());
    EXPECT_FALSE(five.layoutSteps.back().row.has_value());
    EXPECT_EQ(five.layoutSteps.back().fromPosition, 3);
    EXPECT_TRUE(decoded(GenerationEncoder(gen5).encode(content), gen5, false).layoutRows.empty());
}

// A 452-byte picture, a URL, a 345-character memo and a 441-byte report give gen5 the eleven kinds
// listed, which pins how many extra records are written and in what order. Every payload decodes
// back at full size.
TEST(OldGenerationDecoding, PicturesUrlsAndReportsOfGenerations4And5)
{
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1));
    content.lines.back().set(fld::fImage, QByteArray(452, 'p'));
    content.lines.back().set(fld::fURL, QStringLiteral("https://example.com/a"));
    content.memo = QString(345, u'm');
    content.reports.push_back({QStringLiteral("abcdef.rp5"), QByteArray(441, 'r')});
    const QByteArray file = GenerationEncoder(gen5).encode(content);
    EXPECT_EQ(kinds(file, gen5), (std::vector<int>{0, 1, 2, 3, 8, 8, 7, 6, 6, 8, 8}));
    const EstimateContent back = decoded(file, gen5);
    EXPECT_EQ(bytesOf(back.lines[0].value(fld::fImage)), QByteArray(452, 'p'));
    EXPECT_EQ(textOf(back.lines[0].value(fld::fURL)), "https://example.com/a");
    EXPECT_EQ(back.memo.size(), 345);
    ASSERT_EQ(back.reports.size(), 1u);
    EXPECT_EQ(back.reports[0].data.size(), 441);

    // The oldest generations carry none of them.
    const QByteArray legacy = GenerationEncoder(gen3).encode(content);
    EXPECT_EQ(kinds(legacy, gen3), (std::vector<int>{0, 1, 2, 3, 6, 6}));
}
