/*
 * Tests the sixth-generation GenerationEncoder and GenerationDecoder together on fixed-size
 * records whose first byte is the kind. Files begin with three header records, then hold line
 * records, work items packed three to a record, chunk records carrying pictures and reports in
 * slices, and long-text records pairing URLs of two lines. Encoder tests start from emptyEstimate
 * and read exact offsets back. Decoder tests assemble files byte by byte from record and chunk
 * after the headers of headerOnlyFile, so damaged or foreign input can be placed exactly. decoded
 * wraps a decode that must succeed.
 */
#include "model/schema/fieldnames.h"
#include "support/contentrows.h"

#include "formats/estimatefileerror.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "platform/text/converterror.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"

#include <gtest/gtest.h>

namespace fld = rova::fld;

using namespace rova::formats;
using rova::formats::test::lineWith;
using namespace rova::formats::v6;
using rova::text::readInt16;
using rova::text::readInt32;
using rova::text::readUInt8;

namespace {

using Part = GenerationDecoder::Part;

// The record kinds the tests build files of.
constexpr auto erHeader1 = quint8(RecordKind::Header1);
constexpr auto erLine = quint8(RecordKind::Line);
constexpr auto erWorkItem = quint8(RecordKind::WorkItem);
constexpr auto erLongText = quint8(RecordKind::LongText);
constexpr auto erChunk = quint8(RecordKind::Chunk);

/// The current generation's encoder.
GenerationEncoder encoder(const EncodeOptions& options = {})
{
    return GenerationEncoder(generation6(), options);
}

/// The current generation's decoder.
GenerationDecoder decoder(Part part = Part::Estimate)
{
    return GenerationDecoder(generation6(), part);
}

// This estimate alone encodes to four records: three header records and one work-item record for
// work item 0.
EstimateContent emptyEstimate()
{
    EstimateContent content;
    content.hasHeader = true;
    content.header.set(fld::fJyuKu, QStringLiteral("1"));
    content.workItems.push_back(newWorkItemRow());
    content.workItems.back().set(fld::fKouNo, qint64(0));
    return content;
}

QByteArrayView recordAt(const QByteArray& file, int index)
{
    // The index is widened to qsizetype before it is multiplied, as offsets grow with the number
    // of records.
    return QByteArrayView(file).sliced(qsizetype(index) * kRecordSize, kRecordSize);
}

std::vector<int> kinds(const QByteArray& file)
{
    std::vector<int> result;
    for (int i = 0; i < file.size() / kRecordSize; ++i)
        result.push_back(readUInt8(recordAt(file, i), 0));
    return result;
}

EstimateContent decoded(const QByteArray& file, Part part = Part::Estimate)
{
    EstimateContent content;
    // EXPECT_EQ is used instead of ASSERT_EQ, so a failed decode is reported but the content is
    // still returned. The caller's own checks then fail too.
    EXPECT_EQ(decoder(part).decode(file, content), GenerationDecoder::Status::Decoded);
    return content;
}

// Every byte after the kind is zero, so a test sets only the offsets it cares about.
QByteArray record(unsigned char kind)
{
    QByteArray rec(kRecordSize, '\0');
    rec[0] = char(kind);
    return rec;
}

QByteArray chunk(const char* tag, qint32 size, char fill)
{
    QByteArray rec = record(erChunk);
    rova::text::writeTextBytes(rec, kChunkTagOffset, kChunkTagWidth, tag);
    rova::text::writeInt32(rec, kChunkSizeOffset, size);
    // The whole payload is filled whatever size is declared. The declared size and the bytes
    // present can therefore disagree, which the damage tests rely on.
    for (int i = 0; i < kChunkPayloadSize; ++i)
        rec[kChunkPayloadOffset + i] = fill;
    return rec;
}

QByteArray headerOnlyFile()
{
    // Keeping only the first three records leaves the header parts and drops the work-item record.
    return encoder().encode(emptyEstimate()).left(3 * kRecordSize);
}

} // namespace

TEST(CurrentGenerationEncoding, EmptyEstimateIsFourRecords)
{
    const QByteArray file = encoder().encode(emptyEstimate());
    // Four records make 3152 bytes, so each record is 788 bytes long.
    EXPECT_EQ(file.size(), 3152);
    EXPECT_EQ(kinds(file), (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(rova::text::readUInt16(recordAt(file, 2), kVersionOffset), 600);
    // Work item 0 with no values writes nothing after its kind byte.
    EXPECT_TRUE(recordAt(file, 3).sliced(1).toByteArray().count('\0') == kRecordSize - 1);
}

TEST(CurrentGenerationEncoding, PacksThreeWorkItemsPerRecord)
{
    EstimateContent content = emptyEstimate();
    for (int kouNo = 1; kouNo <= 3; ++kouNo) {
        content.workItems.push_back(newWorkItemRow());
        content.workItems.back().set(fld::fKouNo, qint64(kouNo));
        content.workItems.back().set(fld::fTKin, 10.0 * kouNo);
        content.workItems.back().set(fld::fPrtFlg, qint64(1));
    }
    const QByteArray file = encoder().encode(content);
    ASSERT_EQ(kinds(file), (std::vector<int>{0, 1, 2, 4, 4}));
    const QByteArrayView first = recordAt(file, 3);
    // The work-item number sits at 1 + 2 * slot, the amount at 16 + 8 * slot and the flag at 604 +
    // slot. For slot 2 the number at offset 5 is 2, and for slot 1 the amount at offset 24 is
    // 10.0.
    EXPECT_EQ(readInt16(first, 1 + 2 * 2), 2);
    EXPECT_EQ(rova::text::readFloat64(first, 16 + 8 * 1), 10.0);
    EXPECT_EQ(readUInt8(first, 604 + 1), 1);
    const QByteArrayView second = recordAt(file, 4);
    EXPECT_EQ(readInt16(second, 1), 3);
    // The second record holds work item 3 alone in slot 0. Comparing every byte shows that unused
    // slots stay zero.
    EXPECT_EQ(second.sliced(1).toByteArray(), [&] {
        QByteArray expected = record(erWorkItem);
        rova::text::writeInt16(expected, 1, 3);
        rova::text::writeFloat64(expected, 16, 30.0);
        rova::text::writeUInt8(expected, 604, 1);
        return expected.sliced(1);
    }());

    const EstimateContent back = decoded(file);
    ASSERT_EQ(back.workItems.size(), 4u);
    EXPECT_EQ(back.workItems[3].value(fld::fTKin), FieldValue(30.0));
}

TEST(CurrentGenerationEncoding, SlicesPictureAfterItsLine)
{
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1));
    QByteArray picture(452, 'p');
    // A 452-byte picture takes two kind-8 chunks after its line. The last byte, 'z', opens the
    // second chunk's payload, so each chunk carries 451 bytes. The second chunk's size field holds
    // the whole size of 452.
    picture[451] = 'z';
    content.lines.back().set(fld::fImage, picture);
    const QByteArray file = encoder().encode(content);
    ASSERT_EQ(kinds(file), (std::vector<int>{0, 1, 2, 3, 8, 8, 4}));
    const QByteArrayView last = recordAt(file, 5);
    EXPECT_EQ(readInt32(last, kChunkSizeOffset), 452);
    EXPECT_EQ(last[kChunkPayloadOffset], 'z');
    EXPECT_EQ(last.sliced(kChunkPayloadOffset + 1).toByteArray().count('\0'),
        kRecordSize - kChunkPayloadOffset - 1);
    EXPECT_EQ(decoded(file).lines[0].value(fld::fImage), FieldValue(picture));
}

TEST(CurrentGenerationEncoding, PairsUrlTextsOfLines)
{
    EstimateContent content = emptyEstimate();
    for (int gyoNo = 1; gyoNo <= 4; ++gyoNo) {
        content.lines.push_back(lineWith(0, gyoNo));
        if (gyoNo != 3)
            content.lines.back().set(fld::fURL, QStringLiteral("http://u/%1").arg(gyoNo));
    }
    const QByteArray file = encoder().encode(content);
    ASSERT_EQ(kinds(file), (std::vector<int>{0, 1, 2, 3, 3, 7, 3, 3, 7, 4}));
    const QByteArrayView pair = recordAt(file, 5);
    EXPECT_EQ(readInt16(pair, kLongTextGyoNoOffset), 1);
    EXPECT_EQ(readInt16(pair, kLongTextGyoNoOffset + 2), 2);
    // The second entry's name reads back as the field name fURL.
    EXPECT_EQ(rova::text::readText(pair, kLongTextNameOffset + kLongTextNameWidth, 13), fld::fURL);
    const QByteArrayView single = recordAt(file, 8);
    EXPECT_EQ(readInt16(single, kLongTextGyoNoOffset), 4);
    EXPECT_EQ(single.sliced(kLongTextOffset + kLongTextWidth).toByteArray().count('\0'),
        kRecordSize - kLongTextOffset - kLongTextWidth);

    const EstimateContent back = decoded(file);
    EXPECT_EQ(back.lines[1].value(fld::fURL), FieldValue(QStringLiteral("http://u/2")));
    EXPECT_TRUE(isNull(back.lines[2].value(fld::fURL)));
    EXPECT_EQ(back.lines[3].value(fld::fURL), FieldValue(QStringLiteral("http://u/4")));
}

TEST(CurrentGenerationEncoding, ReportSlicesByNameLength)
{
    struct Case {
        int size;
        int records;
    };
    // The name "abcdef.rp5" is 10 bytes long and its length byte comes first. With 1 + 10 + 440 =
    // 451 the data just fills one chunk, and 441 bytes spill into a second. An empty report writes
    // no record.
    for (const Case c : {Case{440, 1}, Case{441, 2}, Case{0, 0}}) {
        EstimateContent content = emptyEstimate();
        content.reports.push_back({QStringLiteral("abcdef.rp5"), QByteArray(c.size, 'r')});
        const QByteArray file = encoder().encode(content);
        EXPECT_EQ(file.size() / kRecordSize, 4 + c.records) << c.size;
        if (c.records == 0)
            continue;
        const QByteArrayView first = recordAt(file, 4);
        EXPECT_EQ(readUInt8(first, kChunkPayloadOffset), 10);
        EXPECT_EQ(readInt32(first, kChunkSizeOffset), c.size);
        const EstimateContent back = decoded(file);
        ASSERT_EQ(back.reports.size(), 1u);
        EXPECT_EQ(back.reports[0], content.reports[0]);
    }
}

TEST(CurrentGenerationEncoding, OldGenerationLeavesOutSupplierAndMemo)
{
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1));
    content.lines.back().set(fld::fHatCD, qint64(7));
    content.memo = QStringLiteral("memo");
    const QByteArray current = encoder({.reduced = false}).encode(content);
    const QByteArray old = encoder({.reduced = true}).encode(content);
    // The reduced option leaves the line's fHatCD at offset 406 as zero and drops the kind-6 memo
    // record.
    EXPECT_EQ(readInt16(recordAt(current, 3), 406), 7);
    EXPECT_EQ(readInt16(recordAt(old, 3), 406), 0);
    EXPECT_EQ(kinds(current), (std::vector<int>{0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(kinds(old), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(CurrentGenerationEncoding, RejectsLineCodeThatIsNoNumber)
{
    EstimateContent content = emptyEstimate();
    content.lines.push_back(lineWith(0, 1, QStringLiteral("12a")));
    // A line code that is not a number makes encode throw instead of writing a record.
    EXPECT_THROW(encoder().encode(content), rova::text::ConvertError);
}

TEST(CurrentGenerationCodec, WriteReadWriteIsByteIdentical)
{
    // The default sample, a larger one and a minimal one each go through encode, decode and encode
    // again, and must give identical bytes.
    for (const SampleEstimateSize size :
        {SampleEstimateSize{}, SampleEstimateSize{40, 7, 5, 9, 2000, 40, 3},
            SampleEstimateSize{1, 1, 0, 0, 0, 0, 0}}) {
        const QByteArray first = encoder().encode(sampleEstimate(size));
        const EstimateContent back = decoded(first);
        EXPECT_EQ(back.view, (ViewState{true, 2}));
        EXPECT_EQ(encoder().encode(back), first) << size.lines;
    }
}

TEST(CurrentGenerationDecoding, RefusesFilesNotStartingWithAHeader)
{
    const QByteArray header = headerOnlyFile();
    // No bytes, 100 bytes shorter than a record, and a file opening with a line record all report
    // NotEstimateFile.
    for (const QByteArray& file : {QByteArray(), QByteArray(100, '\0'), record(erLine) + header}) {
        EstimateContent content;
        EXPECT_EQ(decoder().decode(file, content), GenerationDecoder::Status::NotEstimateFile);
    }
    EstimateContent content;
    // A second header-part-1 record after valid headers is damage in an estimate file, so it
    // throws instead of returning a status.
    EXPECT_THROW(decoder().decode(header + record(erHeader1), content), EstimateFileError);
}

TEST(CurrentGenerationDecoding, ConvertsNumbersAndEmptyValues)
{
    EstimateContent content = emptyEstimate();
    // fJyuKu is set empty and still reads back as "1". Unset numeric text fields read as "0", some
    // codes stay null, and the dates read as 0.0.
    content.header.set(fld::fJyuKu, QString());
    Row line = lineWith(0, 1);
    line.set(fld::fMSu, QStringLiteral("1.5"));
    content.lines.push_back(line);
    const EstimateContent back = decoded(encoder().encode(content));
    const Row& h = back.header;
    EXPECT_EQ(h.value(fld::fJyuKu), FieldValue(QStringLiteral("1")));
    EXPECT_EQ(h.value(fld::fHKu), FieldValue(QStringLiteral("0")));
    EXPECT_TRUE(isNull(h.value(fld::fTeiCD)));
    EXPECT_TRUE(isNull(h.value(fld::fZSyori)));
    EXPECT_EQ(h.value(fld::fRoumu1), FieldValue(QStringLiteral("0")));
    for (const char* date : {fld::fCrDate, fld::fEdDate, fld::fPrDate})
        EXPECT_EQ(h.value(date), FieldValue(0.0)) << date;
    const Row& l = back.lines[0];
    EXPECT_EQ(l.value(fld::fMSu), FieldValue(QStringLiteral("1.5")));
    EXPECT_EQ(l.value(fld::fGSu), FieldValue(QStringLiteral("0")));
    EXPECT_EQ(l.value(fld::fSHin), FieldValue(qint64(1001)));
    EXPECT_TRUE(isNull(l.value(fld::fDate)));
    EXPECT_EQ(back.version, 600);
}

TEST(CurrentGenerationCodec, OutlineAndPaymentTermsTravelInHeaderPart3)
{
    EstimateContent content = emptyEstimate();
    content.header.set(fld::fGaiyo, QStringLiteral("概要"));
    content.header.set(fld::fHarai, QStringLiteral("月末締め翌月払い"));
    const QByteArray file = encoder().encode(content);
    EXPECT_EQ(rova::text::readText(recordAt(file, 2), 179, 64), QStringLiteral("概要"));
    EXPECT_EQ(rova::text::readText(recordAt(file, 2), 243, 64), QStringLiteral("月末締め翌月払い"));
    const EstimateContent back = decoded(file);
    EXPECT_EQ(back.header.value(fld::fGaiyo), FieldValue(QStringLiteral("概要")));
    EXPECT_EQ(back.header.value(fld::fHarai), FieldValue(QStringLiteral("月末締め翌月払い")));
}

TEST(CurrentGenerationDecoding, NumbersFitTheirTextFields)
{
    QByteArray file = headerOnlyFile();
    QByteArray line = record(erLine);
    // Numbers are turned into text that fits the field width: 1234567.891234 in 11 characters
    // gives "1234567.891", and 1/3 in 15 characters gives "0.3333333333333".
    rova::text::writeFloat64(line, 156, 1234567.891234); // fMSu, 11 characters
    rova::text::writeFloat64(line, 233, 1.0 / 3.0); // fKin, 15 characters
    const EstimateContent back = decoded(file + line);
    EXPECT_EQ(back.lines[0].value(fld::fMSu), FieldValue(QStringLiteral("1234567.891")));
    EXPECT_EQ(back.lines[0].value(fld::fKin), FieldValue(QStringLiteral("0.3333333333333")));

    QByteArray header1 = file.left(kRecordSize);
    // 12345 needs five digits, but fTanCD has three, so the decoder throws. The message names
    // record 1 and the value.
    rova::text::writeInt16(header1, 305, 12345); // fTanCD holds three characters
    EstimateContent content;
    try {
        decoder().decode(header1 + file.mid(kRecordSize), content);
        ADD_FAILURE() << "a code too wide for its field is read";
    } catch (const EstimateFileError& error) {
        EXPECT_EQ(error.message(),
            QStringLiteral("ﾌｧｲﾙが壊れています: 1 ﾚｺｰﾄﾞ目の値が正しくありません"
                           " ('12345' は 3 桁の欄に収まりません)"));
    }
}

TEST(CurrentGenerationDecoding, TaxLinesCarryNoClassAmounts)
{
    QByteArray line = record(erLine);
    // A kind byte of 4 at offset 9 marks this line. The thirteen amounts from offset 241 to 337,
    // set to 5.0, read back as 0.0.
    rova::text::writeUInt8(line, 9, 4);
    for (int offset = 241; offset <= 337; offset += 8)
        rova::text::writeFloat64(line, offset, 5.0);
    const Row back = decoded(headerOnlyFile() + line).lines[0];
    for (const char* field : {fld::fGen, fld::fZai, fld::fRGen, fld::fEGen2})
        EXPECT_EQ(back.value(field), FieldValue(0.0)) << field;
}

TEST(CurrentGenerationDecoding, EmbeddedObjectsStayWithinTheirRecords)
{
    const QByteArray header = headerOnlyFile();
    const QByteArray line = record(erLine);
    QByteArray nextLine = record(erLine);
    rova::text::writeInt16(nextLine, 3, 2);

    // A picture that claims more than the "jpg" records after it carry is refused: a size
    // beyond the following records, a "rep" slice or a line record ending it early.
    EstimateContent content;
    // In the first file the declared 100000 bytes go far beyond the one chunk that follows. In the
    // second the 900 bytes run into a "rep" chunk before they are complete.
    for (const QByteArray& damaged : {header + line + chunk("jpg", 100000, 'a') + nextLine,
             header + line + chunk("jpg", 900, 'a') + chunk("rep", 900, 'b')})
        EXPECT_THROW(decoder().decode(damaged, content), EstimateFileError);
    // 451 bytes fill one chunk exactly. The picture belongs only to the line before it and not to
    // the line after.
    content = decoded(header + line + chunk("jpg", 451, 'a') + nextLine);
    ASSERT_EQ(content.lines.size(), 2u);
    EXPECT_EQ(bytesOf(content.lines[0].value(fld::fImage)), QByteArray(451, 'a'));
    EXPECT_TRUE(isNull(content.lines[1].value(fld::fImage)));
    // A size below one byte is damage too: an empty picture is never written.
    EXPECT_THROW(decoder().decode(header + line + chunk("jpg", -5, 'a'), content), EstimateFileError);

    // A picture before any line of this file belongs to no line.
    content = decoded(header + chunk("jpg", 10, 'a') + line);
    EXPECT_TRUE(isNull(content.lines[0].value(fld::fImage)));

    // A file that ends in the middle of a record is refused.
    EXPECT_THROW(decoder().decode(header + line + nextLine.left(500), content), EstimateFileError);
}

// The names follow the rule of the report extraction (EmbeddedReportFiles::safeBaseName): an
// unusable name leaves that report out and the rest of the file is read.
TEST(CurrentGenerationDecoding, ReportNamesAreBaseNames)
{
    struct Case {
        QByteArray stored;
        const char* name; ///< empty: left out
    };
    const Case cases[] = {
        {"../../evil.rp5", "evil.rp5"},
        {"..\\..\\evil.rp5", ""},
        {".", ""},
        {"..", ""},
        {"bad\x01name.rp5", ""},
        {rova::text::toCp932(QString(127, u'見')), ""}, // 381 bytes as a file name here
        {QByteArray(255, 'n'), ""}, // replaced below: the longest name there is
        {"ok.rp5", "ok.rp5"},
    };
    // A string literal in Case cannot conveniently hold 255 characters, so this name is set at run
    // time.
    const std::string longest(255, 'n');
    for (Case c : cases) {
        if (c.stored == QByteArray(255, 'n'))
            c.name = longest.c_str();
        QByteArray rec = chunk("rep", 3, '\0');
        // The name length is stored in one byte, which limits a stored name to 255 bytes.
        rova::text::writeUInt8(rec, kChunkPayloadOffset, std::uint8_t(c.stored.size()));
        rova::text::writeTextBytes(rec, kChunkPayloadOffset + 1, c.stored.size(), c.stored);
        rova::text::writeTextBytes(rec, kChunkPayloadOffset + 1 + c.stored.size(), 3, "xyz");
        const EstimateContent content = decoded(headerOnlyFile() + rec + record(erLine));
        EXPECT_EQ(content.lines.size(), 1u) << c.stored.toStdString();
        if (*c.name == '\0') {
            EXPECT_TRUE(content.reports.empty()) << c.stored.toStdString();
            continue;
        }
        ASSERT_EQ(content.reports.size(), 1u) << c.stored.toStdString();
        EXPECT_EQ(content.reports[0].name, c.name);
        EXPECT_EQ(content.reports[0].data, "xyz");
    }
}

TEST(CurrentGenerationDecoding, LongTextsSetOnlyTheUrlOfLinesOfThisFile)
{
    QByteArray texts = record(erLongText);
    const struct {
        int gyoNo;
        const char* name;
        QByteArray text;
    } entries[] = {{1, fld::fMei, "not a url"}, {1, fld::fURL, QByteArray(129, 'u')}};
    for (int j = 0; j < 2; ++j) {
        rova::text::writeInt16(texts, kLongTextGyoNoOffset + 2 * j, std::int16_t(entries[j].gyoNo));
        rova::text::writeTextBytes(
            texts, kLongTextNameOffset + 13 * j, 12, QByteArray(entries[j].name));
        rova::text::writeTextBytes(
            texts, kLongTextOffset + kLongTextWidth * j, kLongTextWidth, entries[j].text);
    }
    QByteArray line = record(erLine);
    rova::text::writeInt16(line, 3, 1);
    const EstimateContent content = decoded(headerOnlyFile() + line + texts);
    EXPECT_TRUE(isNull(content.lines[0].value(fld::fMei)));
    EXPECT_EQ(content.lines[0].value(fld::fURL), FieldValue(QString(128, u'u')));
}

TEST(CurrentGenerationDecoding, LayoutRowsFollowFileOrder)
{
    EstimateContent source = emptyEstimate();
    const struct {
        int layout;
        const char* field;
        int read;
    } rows[] = {{2, fld::fMei, 1}, {2, fld::fKin, 1}, {3, fld::fMSu, 1}};
    for (const auto& r : rows) {
        source.layoutRows.push_back(newLayoutRow());
        source.layoutRows.back().set(fld::fPHyo, qint64(r.layout));
        source.layoutRows.back().set(fld::fFldName, QString::fromLatin1(r.field));
        source.layoutRows.back().set(fld::fRead, qint64(r.read));
        source.layoutRows.back().set(fld::fCColor, qint64(0xFF00));
    }
    const QByteArray saved = encoder().encode(source);
    // Layout colours are written only when layoutColours is set. A normal save leaves offset 205
    // at zero.
    EXPECT_EQ(readInt32(recordAt(saved, 4), 205), 0);
    EncodeOptions backup;
    backup.layoutColours = true;
    EXPECT_EQ(readInt32(recordAt(encoder(backup).encode(source), 4), 205), 0xFF00);

    const EstimateContent back = decoded(saved);
    // The six steps include a step that empties layout 1 before layout 2 begins. fRead comes back
    // 0 for fKin although 1 was saved. fNo numbers rows within each layout, and layout 3 starts
    // from position 2.
    ASSERT_EQ(back.layoutSteps.size(), 6u);
    EXPECT_FALSE(back.layoutSteps[0].row); // layout 1 emptied before layout 2 starts
    EXPECT_EQ(back.layoutSteps[0].layoutNo, 1);
    EXPECT_EQ(back.layoutSteps[2].row->value(fld::fRead), FieldValue(qint64(0))); // fKin
    EXPECT_EQ(back.layoutSteps[2].row->value(fld::fNo), FieldValue(qint64(2)));
    EXPECT_EQ(back.layoutSteps[4].row->value(fld::fNo), FieldValue(qint64(1)));
    EXPECT_EQ(back.layoutSteps[5].layoutNo, 3);
    EXPECT_EQ(back.layoutSteps[5].fromPosition, 2);
    // Decoding with EstimateWithoutLayouts produces no layout steps.
    EXPECT_TRUE(decoded(saved, Part::EstimateWithoutLayouts).layoutSteps.empty());
}
