/*
 * Tests GenerationEncoder against three sibling layouts, qt2, qt1 and ql1, which share one
 * estimate and write fixed-size records whose first byte gives the kind. The tests check where
 * each layout puts codes, names and the tax mode, which lines and parts each layout leaves out,
 * and how the detail grid drops columns a layout lacks. The last test goes through writerFor to
 * show that the output extension picks the writer whatever its case. recordAt and kinds slice a
 * file by the recordSize of the layout under test.
 */
#include "model/schema/fieldnames.h"
#include "support/estimatefileio.h"
#include "support/worktables.h"

#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/siblinglayout.h"
#include "platform/text/fields.h"

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

using text::readInt16;
using text::readInt32;
using text::readUInt8;

// The order here matches the rows of the expected tables in the tests below.
const GenerationLayout* const kSiblings[] = {&sibling::qt2(), &sibling::qt1(), &sibling::ql1()};

QByteArrayView recordAt(const QByteArray& file, const GenerationLayout& layout, int index)
{
    // The index is widened to qsizetype before it is multiplied by the record size, so the offset
    // does not overflow int.
    return QByteArrayView(file).sliced(qsizetype(index) * layout.recordSize, layout.recordSize);
}

std::vector<int> kinds(const QByteArray& file, const GenerationLayout& layout)
{
    std::vector<int> result;
    // Integer division drops a trailing partial record, so only whole records are listed.
    for (int i = 0; i < file.size() / layout.recordSize; ++i)
        result.push_back(readUInt8(recordAt(file, layout, i), 0));
    return result;
}

Row line(int gyoNo, const QString& code, int kind = 1)
{
    // Every line belongs to work item 0. kind defaults to 1, and the payment line in estimate()
    // passes 11.
    Row row = newLineRow();
    row.set(fld::fKouNo, qint64(0));
    row.set(fld::fGyoNo, qint64(gyoNo));
    row.set(fld::fHinCD, code);
    row.set(fld::fGyoKu, qint64(kind));
    return row;
}

// The four lines cover a short code "5", an item code 12001 with a name of 70 characters, a line
// of kind 11 and a line with no code. Three work items are numbered 1 to 3.
EstimateContent estimate()
{
    EstimateContent content;
    content.hasHeader = true;
    content.header = newHeaderRow();
    content.header.set(fld::fJyuKu, QStringLiteral("1"));
    content.header.set(fld::fZSyori, QStringLiteral("3"));
    content.lines = {line(1, "5"), line(2, "12001"), line(3, "12002", 11), line(4, "")};
    content.lines[1].set(fld::fMei, QString(70, u'x'));
    for (int no = 1; no <= 3; ++no) {
        content.workItems.push_back(newWorkItemRow());
        content.workItems.back().set(fld::fKouNo, qint64(no));
    }
    return content;
}

TEST(SiblingEncoding, RecordsCodesTaxModeAndLeftOutLines)
{
    struct Expected {
        int subItemOffset;
        int nameOffset;
        int taxMode;
        int workItemRecords;
    };
    // Each row belongs to the layout at the same index in kSiblings. The three work items fill two
    // records in qt2 and qt1 but one in ql1.
    const Expected expected[] = {{387, 46, 3, 2}, {387, 46, 1, 2}, {419, 78, 1, 1}};
    const EstimateContent content = estimate();
    for (int i = 0; i < 3; ++i) {
        const GenerationLayout& layout = *kSiblings[i];
        const Expected& e = expected[i];
        const QByteArray file = GenerationEncoder(layout).encode(content);
        ASSERT_EQ(file.size() % layout.recordSize, 0) << layout.extension;
        // After the three header records only two line records follow. The kind-11 line and the
        // line with no code are not written.
        std::vector<int> wanted{0, 1, 2, 3, 3};
        wanted.insert(wanted.end(), std::size_t(e.workItemRecords), 4);
        EXPECT_EQ(kinds(file, layout), wanted) << layout.extension; // payment line, no code: out
        // qt2 stores the header's fZSyori value of 3 at offset 16. qt1 and ql1 write 1 whatever
        // the header holds.
        EXPECT_EQ(readUInt8(recordAt(file, layout, 1), 16), e.taxMode) << layout.extension;
        // A work-item reference (code 5) and an item code (12001) lie apart.
        const QByteArrayView subItem = recordAt(file, layout, 3);
        EXPECT_EQ(readInt32(subItem, 7), 0);
        EXPECT_EQ(readInt32(subItem, e.subItemOffset), 5);
        const QByteArrayView item = recordAt(file, layout, 4);
        EXPECT_EQ(readInt32(item, 7), 12001);
        EXPECT_EQ(readInt32(item, e.subItemOffset), 0);
        // The 70-character name is cut to 64 characters and followed by a zero byte.
        EXPECT_EQ(text::readText(item, e.nameOffset, 64), QString(64, u'x'));
        EXPECT_EQ(item[e.nameOffset + 64], '\0');
    }
    EXPECT_EQ(
        readInt16(
            recordAt(GenerationEncoder(sibling::qt2()).encode(content), sibling::qt2(), 0), 328),
        200);
}

TEST(SiblingEncoding, Qt2CarriesPicturesUrlsAndTheReportList)
{
    EstimateContent content = estimate();
    // The 500-byte picture, the URL, the one report and the flagged pattern add records in qt2
    // only. qt1 and ql1 keep the record counts they have for estimate() alone.
    content.lines[0].set(fld::fImage, QByteArray(500, 'p'));
    content.lines[0].set(fld::fURL, QStringLiteral("http://a"));
    content.header.set(fld::fPPatS2, qint64(1));
    content.header.set(fld::fPPat2, QStringLiteral("seikyu"));
    content.header.set(fld::fPPat3, QStringLiteral("unflagged"));
    content.reports.push_back({QStringLiteral("seikyu.rp3"), QByteArray(10, 'r')});
    const GenerationLayout& qt2 = sibling::qt2();
    const QByteArray file = GenerationEncoder(qt2).encode(content);
    EXPECT_EQ(kinds(file, qt2), (std::vector<int>{0, 1, 2, 3, 11, 11, 3, 10, 4, 4, 11, 11}));
    // Only pattern 2, whose flag fPPatS2 is set, appears in the list text. Pattern 3 has no flag
    // and is left out.
    EXPECT_EQ(text::readText(recordAt(file, qt2, 10), 9, 451), QStringLiteral("002seikyu\r\n"));
    EXPECT_EQ(readInt32(recordAt(file, qt2, 10), 5), 0);
    // ノルヴィ and ペルカ carry none of them.
    for (const GenerationLayout* layout : {&sibling::qt1(), &sibling::ql1()})
        EXPECT_EQ(kinds(GenerationEncoder(*layout).encode(content), *layout).size(),
            layout == &sibling::qt1() ? 7u : 6u);
}

TEST(SiblingEncoding, GridLeavesOutColumnsTheSiblingsLack)
{
    EstimateContent content = estimate();
    for (const char* name :
        {fld::fHinCD, fld::fZai, fld::fMKake3, fld::fURL, fld::fKake, fld::fMei}) {
        Row column = newLayoutRow();
        column.set(fld::fFldName, QString::fromLatin1(name));
        content.detailColumns.push_back(column);
    }
    // Kept columns keep their order and are packed into the first of four 8-byte slots from byte 1
    // of the last record, which has kind 5. Slots beyond them read as empty text.
    const char* const expected[][4] = {{fld::fHinCD, fld::fURL, fld::fKake, fld::fMei},
        {fld::fHinCD, fld::fKake, fld::fMei, ""}, {fld::fHinCD, fld::fMei, "", ""}};
    for (int i = 0; i < 3; ++i) {
        const GenerationLayout& layout = *kSiblings[i];
        const QByteArray file = GenerationEncoder(layout).encode(content);
        const QByteArrayView grid
            = recordAt(file, layout, int(file.size() / layout.recordSize) - 1);
        ASSERT_EQ(readUInt8(grid, 0), 5) << layout.extension;
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_EQ(text::readText(grid, 1 + 8 * slot, 8), QString::fromLatin1(expected[i][slot]))
                << layout.extension << slot;
    }
}

TEST(SiblingWriters, FollowTheExtensionInAnyCase)
{
    WorkFolder work;
    const QString source = work.file("s.qi5");
    // A generation-5 file is written, read into the work tables as "FrmMis", and then written
    // again through each sibling writer.
    writeBytes(source, GenerationEncoder(old::generation5()).encode(estimate()));
    rova::test::readEstimateFile(work.tables(), source, "FrmMis");
    for (const GenerationLayout* layout : kSiblings) {
        // The extension is upper-cased, so writerFor must still pick the writer for ".QT2" and the
        // others.
        const QString name
            = work.file(QStringLiteral("out") + QString::fromLatin1(layout->extension).toUpper());
        const std::unique_ptr<EstimateWriter> writer
            = writerFor(work.tables(), name, {work.reportPath(), {}, {}});
        ASSERT_TRUE(writer) << layout->extension;
        EXPECT_TRUE(writer->write(name, "FrmMis")) << layout->extension;
        EXPECT_EQ(readBytes(name).size() % layout->recordSize, 0);
        EXPECT_EQ(readBytes(name).size() / layout->recordSize, layout == &sibling::ql1() ? 6 : 7);
    }
}

} // namespace
} // namespace rova::formats::test
