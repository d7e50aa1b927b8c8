/*
 * Tests DosDecoder, which reads a byte stream of 256-byte records into an EstimateContent: three
 * header records first, then work-item and line records. The helpers build records by placing
 * bytes at fixed offsets. Header integers are written high byte first, line and work-item integers
 * low byte first, and reals in MBF layout. decoded() runs the decoder and expects Status::Decoded.
 * The tests cover input that is too short or lacks a header record, header field mapping, real
 * conversion and rounding, special line kinds, work-item per-unit totals and a trailing partial
 * record.
 */
#include "formats/dosdecoder.h"
#include "formats/estimatefileerror.h"
#include "model/schema/fieldnames.h"

#include "formats/recordcodec.h"
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace fld = rova::fld;

using namespace rova::formats;

namespace {

/// MBF bytes of a value, low byte first, built from the IEEE layout.
QByteArray mbf64(double value)
{
    // Zero returns as all zero bytes before any bit arithmetic, since the unsigned exponent
    // subtraction below would wrap for it.
    QByteArray bytes(8, '\0');
    if (value == 0)
        return bytes;
    const std::uint64_t ieee = std::bit_cast<std::uint64_t>(value);
    // Subtracting 894 moves the exponent from the IEEE double bias to the MBF exponent byte; for
    // 1000 the IEEE exponent field is 1032, giving 138.
    const std::uint64_t exponent = ((ieee >> 52) & 0x7FF) - 894;
    // The exponent takes the top byte and the sign sits just below it at bit 55. The 52 fraction
    // bits, shifted up by 3, fill the 55-bit mantissa underneath.
    const std::uint64_t word
        = (exponent << 56) | ((ieee >> 63) << 55) | ((ieee & ((std::uint64_t(1) << 52) - 1)) << 3);
    // memcpy copies the word in host byte order, so the low-byte-first layout holds on a
    // little-endian host.
    std::memcpy(bytes.data(), &word, 8);
    return bytes;
}

// Same construction for MBF singles: the IEEE single exponent plus 2 goes in the top byte, the
// sign at bit 23, and the 23 fraction bits unchanged. For 2.5f, 0x40200000 gives exponent 130 and
// word 0x82200000, bytes 00 00 20 82.
QByteArray mbf32(float value)
{
    QByteArray bytes(4, '\0');
    if (value == 0)
        return bytes;
    const std::uint32_t ieee = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t exponent = ((ieee >> 23) & 0xFF) + 2;
    const std::uint32_t word = (exponent << 24) | ((ieee >> 31) << 23) | (ieee & 0x7FFFFF);
    std::memcpy(bytes.data(), &word, 4);
    return bytes;
}

// Reversing a low-first value gives the high-first order that the header records use.
QByteArray highFirst(QByteArray bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// Keeps only the low 16 bits, low byte first: 2000 (0x07D0) becomes D0 07.
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value & 0xFF);
    bytes[1] = char((value >> 8) & 0xFF);
    return bytes;
}

// 2000 becomes 07 D0, the order the header integers are read in.
QByteArray be16(int value)
{
    return highFirst(le16(value));
}

/// A 256-byte record with the given bytes placed at their offsets.
class DosRecord {
public:
    // Starting zero-filled means every field not put reads as zero or empty text.
    DosRecord()
        : bytes_(256, '\0')
    {
    }
    // replace overwrites bytes.size() bytes in place, so the record stays 256 bytes as long as
    // each field fits inside it; returning *this lets calls chain.
    DosRecord& put(int offset, const QByteArray& bytes)
    {
        bytes_.replace(offset, bytes.size(), bytes);
        return *this;
    }
    DosRecord& byte(int offset, int value) { return put(offset, QByteArray(1, char(value))); }
    // Test text is converted from UTF-8 to CP932 bytes with no terminator or padding; the bytes
    // after it stay zero.
    DosRecord& text(int offset, const char* utf8)
    {
        return put(offset, rova::text::toCp932(QString::fromUtf8(utf8)));
    }
    // The implicit conversion lets a DosRecord go straight into file()'s initializer list.
    operator QByteArray() const { return bytes_; }

private:
    QByteArray bytes_;
};

// First header record: year 2000 at 12, code 12 at 28 (read back as fTeiCD "12"), the client name
// at 30, print title kind 0 at 226 with its stored title at 227.
DosRecord header1()
{
    return DosRecord()
        .text(0, "A-1")
        .put(12, be16(2000))
        .byte(16, 4)
        .byte(17, 1)
        .put(28, be16(12))
        .text(30, "山田建設")
        .byte(226, 0)
        .text(227, "見積")
        .put(243, be16(50));
}

// Second header record: honorific code 0 at 114 with its stored text at 115, and the high-first
// MBF double 15000 at 170 that comes back as fRoumu1.
DosRecord header2()
{
    return DosRecord().text(115, "御中").byte(114, 0).put(170, highFirst(mbf64(15000)));
}

// Third header record: the high-first doubles the header totals are checked against, for example
// fZai as 1000 − 100 − 50.
DosRecord header3()
{
    return DosRecord()
        .put(0, highFirst(mbf64(1000))) // fKin
        .put(8, highFirst(mbf64(800))) // fGenka
        .put(16, highFirst(mbf64(100))) // fRKin
        .put(96, highFirst(mbf64(50))) // fZei
        .text(128, "ID");
}

// A work-item record with its mark byte, its low-first number and parent, and two spaces at 112.
DosRecord workItem(int mark, int number, int parent)
{
    return DosRecord().byte(0, mark).put(1, le16(number)).put(3, le16(parent)).put(112, "  ");
}

// A line record with the kind byte at 0, the low-first code at 1 (read back as fSHin) and the item
// name at 23.
DosRecord line(int kind, int code)
{
    return DosRecord().byte(0, kind).put(1, le16(code)).text(23, "品名");
}

// Records are joined with no padding, so a file of n records is n × 256 bytes.
QByteArray file(std::initializer_list<QByteArray> records)
{
    QByteArray bytes;
    for (const QByteArray& r : records)
        bytes += r;
    return bytes;
}

// EXPECT rather than ASSERT, so a wrong status is reported and the test still goes on with
// whatever content was filled.
EstimateContent decoded(const QByteArray& bytes, const DosReadSettings& settings = {})
{
    EstimateContent content;
    EXPECT_EQ(DosDecoder(settings).decode(bytes, content), DosDecoder::Status::Decoded);
    return content;
}

// textOf and doubleOf convert the named field's FieldValue, so the comparisons do not depend on
// how the value is stored.
QString textAt(const Row& row, const char* name)
{
    return textOf(row.value(QString::fromLatin1(name)));
}

double numberAt(const Row& row, const char* name)
{
    return doubleOf(row.value(QString::fromLatin1(name)));
}

} // namespace

// 255 bytes, less than one record, give the NotEstimateFile status, while two whole header records
// throw; three header records alone decode to a header with no work items or lines.
TEST(DosDecoder, NeedsItsThreeHeaderRecords)
{
    EstimateContent content;
    EXPECT_EQ(
        DosDecoder().decode(QByteArray(255, '\0'), content), DosDecoder::Status::NotEstimateFile);
    EXPECT_THROW(DosDecoder().decode(file({header1(), header2()}), content), EstimateFileError);

    const EstimateContent headerOnly = decoded(file({header1(), header2(), header3()}));
    EXPECT_TRUE(headerOnly.hasHeader);
    EXPECT_TRUE(headerOnly.workItems.empty());
    EXPECT_TRUE(headerOnly.lines.empty());
}

TEST(DosDecoder, ReadsHeaderIntegersHighByteFirstAndMapsCodes)
{
    const EstimateContent content = decoded(file({header1(), header2(), header3()}));
    const Row& h = content.header;
    EXPECT_EQ(h.value(fld::fYY1), FieldValue(qint64(2000)));
    EXPECT_EQ(textAt(h, fld::fTeiCD), "12");
    EXPECT_EQ(textAt(h, fld::fTei1), "山田建設");
    EXPECT_EQ(textAt(h, fld::fHyodai), "見積"); // print title kind 0 keeps the stored title
    EXPECT_EQ(h.value(fld::fZRitsu), FieldValue(qint64(5)));
    EXPECT_EQ(textAt(h, fld::fKeisyo), "御中"); // honorific code 0 keeps the stored text
    EXPECT_EQ(textAt(h, fld::fRoumu1), "15000");
    // The header amount comes back as an integer ten thousand times the real: 1000 becomes
    // 10,000,000.
    EXPECT_EQ(h.value(fld::fKin), FieldValue(qint64(1000 * 10000)));
    // fZai is the amount less fRKin and fZei from the third header record: 1000 − 100 − 50 = 850.
    EXPECT_EQ(numberAt(h, fld::fZai), 1000 - 100 - 50);
    EXPECT_EQ(numberAt(h, fld::fZGen), 800);
    EXPECT_EQ(textAt(h, fld::fPPatNo), "1");
    EXPECT_EQ(h.value(fld::fTa1Kin), FieldValue(0.0));

    struct Case {
        int titleKind;
        int honorificCode;
        const char* title;
        const char* honorific;
    };
    // Title kinds 1 and 2 and honorific codes 1 to 3 replace the stored texts. The rows for title
    // kind 3 and honorific code 4 expect values equal to the stored 見積 and 御中.
    const Case cases[] = {
        {1, 1, "御見積書", "御中"},
        {2, 2, "御請求書", "様"},
        {3, 3, "見積", "殿"},
        {0, 4, "見積", "御中"},
    };
    for (const Case& c : cases) {
        // Copying header1() and header2() into new DosRecords lets byte() change only this case's
        // records.
        const EstimateContent mapped = decoded(file({DosRecord(header1()).byte(226, c.titleKind),
            DosRecord(header2()).byte(114, c.honorificCode), header3()}));
        EXPECT_EQ(textAt(mapped.header, fld::fHyodai), QString::fromUtf8(c.title));
        EXPECT_EQ(textAt(mapped.header, fld::fKeisyo), QString::fromUtf8(c.honorific));
    }
}

// Line reals are low-first MBF singles; the rate is rounded to four decimals, so 0.123456 becomes
// 0.1235. The quantity is compared as text, so 2.5 must read back as "2.5".
TEST(DosDecoder, ReadsRealsOfTheFormatAndRoundsToFourDecimals)
{
    struct Case {
        QByteArray quantity; // mbf32 at 63
        QByteArray rate; // mbf32 at 75
        const char* expectedQuantity;
        double expectedRate;
    };
    const Case cases[] = {
        {QByteArray("\x00\x00\x00\x81", 4), QByteArray("\x00\x00\x00\x81", 4), "1", 1.0},
        {QByteArray("\x00\x00\x00\x01", 4), mbf32(0.5f), "0", 0.5},
        {mbf32(2.5f), mbf32(0.123456f), "2.5", 0.1235},
    };
    for (const Case& c : cases) {
        // Each line follows a work-item record, as in every test that decodes lines.
        const EstimateContent content = decoded(file({header1(), header2(), header3(),
            workItem(254, 0, 0), line(0, 1001).put(63, c.quantity).put(75, c.rate)}));
        // ASSERT stops the case before lines[0] is read when no line was produced.
        ASSERT_EQ(content.lines.size(), 1u);
        EXPECT_EQ(textAt(content.lines[0], fld::fMSu), c.expectedQuantity);
        EXPECT_EQ(numberAt(content.lines[0], fld::fKake), c.expectedRate);
    }
    // A header real whose exponent byte (its first, high-first) is 0 is 0.
    const EstimateContent zero = decoded(file({header1(),
        DosRecord(header2()).put(170, QByteArray("\x00\x99\x99\x99\x99\x99\x99\x99", 8)),
        header3()}));
    EXPECT_EQ(textAt(zero.header, fld::fRoumu1), "0");
}

TEST(DosDecoder, LineAndWorkItemFieldsAreLowByteFirst)
{
    // Offsets used: fHinsyu at 3, quantity (single) at 63, unit price at 79, amount at 119, fRoumu
    // at 136 (doubles), fRitsu1 at 246. None is reversed, so all of them are low byte first.
    const EstimateContent content
        = decoded(file({header1(), header2(), header3(), workItem(254, 0, 0),
            line(0, 1001)
                .put(3, le16(12))
                .put(63, mbf32(3))
                .put(79, mbf64(1250.5))
                .put(119, mbf64(3751.5))
                .put(136, mbf64(100))
                .put(246, le16(80))}));
    ASSERT_EQ(content.lines.size(), 1u);
    const Row& l = content.lines[0];
    EXPECT_EQ(l.value(fld::fHinsyu), FieldValue(qint64(12)));
    EXPECT_EQ(textAt(l, fld::fMTan), "1250.5");
    EXPECT_EQ(textAt(l, fld::fKin), "3751.5");
    EXPECT_EQ(numberAt(l, fld::fRoumu), 100);
    EXPECT_EQ(l.value(fld::fRitsu1), FieldValue(qint64(80)));
    EXPECT_EQ(numberAt(l, fld::fZai), 3751.5); // an item line's material share is its amount
    // fSHin takes the code written at offset 1 by line().
    EXPECT_EQ(l.value(fld::fSHin), FieldValue(qint64(1001)));
}

TEST(DosDecoder, SpecialLines)
{
    // The kinds 8, 5, 4, 6 and 7 are a title, a subtotal, a tax line, a note and a price-text
    // line. The first four get fixed fHinCD values 91000 to 91003, whatever code they were written
    // with.
    const EstimateContent content = decoded(file({header1(), header2(), header3(),
        workItem(254, 0, 0), line(8, 25000).put(3, le16(5)).put(63, mbf32(7)), // item title
        line(5, 25001).put(63, le16(2)).put(65, le16(3)).put(87, mbf64(9)), // subtotal
        line(4, 25003).put(119, mbf64(80)).put(128, mbf64(70)).put(136, mbf64(5)), // tax
        line(6, 25002).text(23, "0123456789012345678901234567890123456789ABCDEFGHIJKLMNOPQRSTUVWX"),
        line(7, 1001).text(79, "ABCDEFGH").text(119, "IJKL").text(95, "12345678")}));
    ASSERT_EQ(content.lines.size(), 5u);
    const Row& title = content.lines[0];
    EXPECT_EQ(textAt(title, fld::fHinCD), "91000");
    // The title line's quantity, amount and fHinsyu read 0 even though 7 and 5 were written there,
    // and fGyoNo 1 numbers it as the first line.
    EXPECT_EQ(textAt(title, fld::fMSu), "0");
    EXPECT_EQ(textAt(title, fld::fKin), "0");
    EXPECT_EQ(title.value(fld::fHinsyu), FieldValue(qint64(0)));
    EXPECT_EQ(title.value(fld::fGyoNo), FieldValue(qint64(1)));

    const Row& subtotal = content.lines[1];
    EXPECT_EQ(textAt(subtotal, fld::fHinCD), "91001");
    // In a subtotal, offsets 63 and 65 hold low-first integers (2 and 3) rather than reals, and
    // the 9 at 87 does not become fMasTan.
    EXPECT_EQ(textAt(subtotal, fld::fMSu), "2");
    EXPECT_EQ(textAt(subtotal, fld::fGSu), "3");
    EXPECT_EQ(numberAt(subtotal, fld::fMasTan), 0);

    const Row& tax = content.lines[2];
    EXPECT_EQ(textAt(tax, fld::fHinCD), "91002");
    EXPECT_EQ(textAt(tax, fld::fKin), "80");
    // The tax line keeps its amount 80 but drops the 70 at 128 and the 5 at 136.
    EXPECT_EQ(numberAt(tax, fld::fGen), 0);
    EXPECT_EQ(numberAt(tax, fld::fRoumu), 0);

    const Row& note = content.lines[3];
    EXPECT_EQ(textAt(note, fld::fHinCD), "91003");
    // All 64 characters of the note written from offset 23 come back.
    EXPECT_EQ(textAt(note, fld::fMei).size(), 64);

    const Row& priceText = content.lines[4];
    // Price text is 8 bytes at 79 plus 2 at 119 ("IJ"); amount text is 8 bytes at 95 plus 2 at 121
    // ("KL"). The numeric unit price and amount read 0.
    EXPECT_EQ(textAt(priceText, fld::fTanStr), "ABCDEFGHIJ");
    EXPECT_EQ(textAt(priceText, fld::fKinStr), "12345678KL");
    EXPECT_EQ(textAt(priceText, fld::fMTan), "0");
    EXPECT_EQ(textAt(priceText, fld::fKin), "0");
}

TEST(DosDecoder, WorkItemsGetPerUnitTotalsFromTheLineReferringToThem)
{
    // The line with code 1 refers to work item number 1 and gives quantity 2, amount 1001, 3 at 87
    // and 10 at 111; the rounding mode is the only thing that varies.
    auto estimate = [](int rounding) {
        return decoded(file({header1(), header2(), header3(), workItem(254, 0, 0),
                           line(0, 1)
                               .put(63, mbf32(2))
                               .put(119, mbf64(1001))
                               .put(87, mbf64(3))
                               .put(111, mbf32(10)),
                           workItem(253, 1, 0), line(0, 1001), workItem(255, 2, 1500)}),
            DosReadSettings{
                rova::model::RoundingMode(rounding), rova::model::CostBasis::EstimateQuantity});
    };
    const EstimateContent halfUp = estimate(1);
    ASSERT_EQ(halfUp.workItems.size(), 3u);
    const Row& referenced = halfUp.workItems[1];
    EXPECT_EQ(referenced.value(fld::fFLG), FieldValue(qint64(1)));
    // Per-unit values are the line's values divided by its quantity: 1001 / 2 = 500.5 rounds to
    // 501 under mode 1 and to 500 under mode 2, 10 / 2 = 5 and 3 / 2 = 1.5.
    EXPECT_EQ(numberAt(referenced, fld::fTKin), 501);
    EXPECT_EQ(numberAt(referenced, fld::fTZei), 5);
    EXPECT_EQ(numberAt(referenced, fld::fTKake1), 1.5);
    EXPECT_EQ(numberAt(estimate(2).workItems[1], fld::fTKin), 500);

    const Row& unreferenced = halfUp.workItems[2];
    EXPECT_EQ(unreferenced.value(fld::fFLG), FieldValue(qint64(0)));
    EXPECT_EQ(unreferenced.value(fld::fOKouNo), FieldValue(qint64(0))); // 1500 is no work item
    EXPECT_EQ(numberAt(unreferenced, fld::fTKin), 0);
    // A work item that no line refers to gets flag 0, zero totals and fPNo 0.
    EXPECT_EQ(unreferenced.value(fld::fPNo), FieldValue(qint64(0)));

    // The work-item line's material share is what the other classes and tax leave.
    EXPECT_EQ(numberAt(halfUp.lines[0], fld::fZai), 1001 - 10);
}

// 100 bytes left over after whole records throw EstimateFileError instead of being ignored.
TEST(DosDecoder, RefusesATrailingPartialRecord)
{
    EstimateContent content;
    EXPECT_THROW(DosDecoder().decode(file({header1(), header2(), header3(), workItem(254, 0, 0)})
                         + QByteArray(100, 1),
                     content),
        EstimateFileError);
}
