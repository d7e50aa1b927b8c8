/*
 * Tests EmbeddedReportFiles, which scans a file of fixed-size records (the size follows the
 * extension) for "rep" objects split across kind-8 records. It then extracts whichever objects a
 * callback picks, to the paths the callback returns. reportSlices builds those records. The tests
 * cover sizes at record boundaries, duplicate names, reduction of names to a base name, declared
 * sizes larger than the data, bad names shown in messages, and a missing source file or target
 * folder. Each problem is collected per object while extraction goes on with the rest.
 */
#include "formats/embeddedreportfiles.h"

#include "support/filebytes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace rova::formats;

using rova::test::readFile;
using rova::test::writeFile;

namespace {

/// The "rep" slices of one object as the format lays them out: kind 8, tag, total size, then
/// the name length, the name and the content, 451 payload bytes per record.
QByteArray reportSlices(
    const QByteArray& name, const QByteArray& content, int recordSize, qint32 declaredSize = -1)
{
    // The payload is one length byte, the name, then the content; char() keeps only the low 8 bits
    // of the length.
    const QByteArray payload = char(name.size()) + name + content;
    QByteArray file;
    // With name "abcdef.rp5" (10 bytes) and 440 content bytes, the payload is 1 + 10 + 440 = 451
    // bytes, exactly one record; 441 content bytes make 452 and need a second record.
    for (qsizetype at = 0; at < payload.size(); at += 451) {
        QByteArray record(recordSize, '\0');
        // Layout of each record: kind 8 at 0, "rep" at 1 to 3, byte 4 left zero, the declared size
        // low byte first at 5 to 8, and the piece from 9. The remainder up to recordSize stays
        // zero.
        record[0] = 8;
        record.replace(1, 3, "rep");
        // Every slice repeats the same declared size; a non-negative declaredSize lets a test
        // claim more bytes than the content holds.
        const qint32 size = declaredSize >= 0 ? declaredSize : qint32(content.size());
        for (int i = 0; i < 4; ++i)
            record[5 + i] = char((size >> (8 * i)) & 0xFF);
        const QByteArray piece = payload.mid(at, 451);
        record.replace(9, piece.size(), piece);
        file += record;
    }
    return file;
}

// A record of another kind, filled with 0x11, that the scan has to step over.
QByteArray otherRecord(int kind, int recordSize)
{
    return QByteArray(1, char(kind)) + QByteArray(recordSize - 1, '\x11');
}

// The pattern repeats every 97 bytes from the seed, so a slice that is shifted, doubled or dropped
// shows up as a mismatch.
QByteArray content(int size, char seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i % 97);
    return bytes;
}

} // namespace

TEST(EmbeddedReportFiles, RecordSizeFollowsTheExtensionInAnyCase)
{
    // The extension is matched without regard to case: qi6 uses 788-byte records, qi5 and qi4 use
    // 586.
    EXPECT_EQ(EmbeddedReportFiles::recordSizeFor("a/b.qi6"), 788);
    EXPECT_EQ(EmbeddedReportFiles::recordSizeFor("a/b.QI6"), 788);
    EXPECT_EQ(EmbeddedReportFiles::recordSizeFor("a/b.qi5"), 586);
    EXPECT_EQ(EmbeddedReportFiles::recordSizeFor("a/b.qi4"), 586);
}

TEST(EmbeddedReportFiles, ExtractsObjectsOfEverySizeExactly)
{
    struct Case {
        QByteArray name;
        int size;
        int records;
    };
    const Case cases[] = {
        {"estimate1.rp5", 100, 1}, // 12 characters and 100 bytes
        {"abcdef.rp5", 440, 1}, // L = 10: 440 bytes fill the first record
        {"abcdef.rp5", 441, 2},
        {"x.rp4", 451 * 3, 4},
    };
    for (const Case& c : cases) {
        rova::test::TempDir dir;
        const QByteArray bytes = content(c.size, 'a');
        const QByteArray slices = reportSlices(c.name, bytes, 586);
        ASSERT_EQ(slices.size(), c.records * 586) << c.size;
        // Records of other kinds surround the object, so it has to be found in the middle of the
        // file.
        writeFile(dir.file("e.qi5"), otherRecord(0, 586) + slices + otherRecord(4, 586));

        EmbeddedReportFiles files;
        ASSERT_TRUE(files.scan(dir.file("e.qi5")));
        ASSERT_EQ(files.reports().size(), 1u);
        EXPECT_EQ(files.reports()[0].name, QString::fromLatin1(c.name));
        EXPECT_EQ(files.reports()[0].size, c.size);
        // The callback receives the object's index and entry and returns the path to write it to.
        ASSERT_TRUE(files.extract([&](int, const EmbeddedObject& r) { return dir.file(r.name); }));
        EXPECT_EQ(readFile(dir.file(QString::fromLatin1(c.name))), bytes) << c.size;
    }
}

TEST(EmbeddedReportFiles, DuplicateNamesAreTwoEntriesEachChosenOnItsOwn)
{
    rova::test::TempDir dir;
    const QByteArray first = content(500, 'a');
    const QByteArray second = content(300, 'k');
    writeFile(dir.file("e.qi6"),
        reportSlices("same.rp5", first, 788) + reportSlices("same.rp5", second, 788));

    EmbeddedReportFiles files;
    ASSERT_TRUE(files.scan(dir.file("e.qi6")));
    ASSERT_EQ(files.reports().size(), 2u);
    EXPECT_EQ(files.reports()[1].name, "same.rp5");

    ASSERT_TRUE(files.extract([&](int index, const EmbeddedObject& r) {
        // An empty path leaves that object out, so only the second same.rp5 is written.
        return index == 1 ? dir.file(r.name) : QString();
    }));
    EXPECT_EQ(readFile(dir.file("same.rp5")), second);

    // Leaving the first out keeps the walk in step: the second is still whole.
    ASSERT_TRUE(files.extract([&](int index, const EmbeddedObject&) {
        return index == 0 ? dir.file("first.rp5") : dir.file("second.rp5");
    }));
    EXPECT_EQ(readFile(dir.file("first.rp5")), first);
    EXPECT_EQ(readFile(dir.file("second.rp5")), second);
}

// safeBaseName keeps the last path component. It returns empty for ".", "..", an empty name, a
// trailing slash, a backslash or a control character.
TEST(EmbeddedReportFiles, NamesAreReducedToABaseNameAndUnusableOnesAreSkipped)
{
    struct Case {
        const char* stored;
        const char* base;
    };
    const Case cases[] = {
        {"report.rp5", "report.rp5"},
        {"../../evil.rp5", "evil.rp5"},
        {"/etc/passwd", "passwd"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"dir/", ""},
        {"a\\b.rp5", ""},
        {"bad\x01name.rp5", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmbeddedReportFiles::safeBaseName(QString::fromLatin1(c.stored)),
            QString::fromLatin1(c.base))
            << c.stored;

    rova::test::TempDir dir;
    // An object whose name reduces to empty is never offered to the callback; it adds one problem
    // naming it, and the next object is still extracted.
    writeFile(dir.file("e.qi5"),
        reportSlices("..", content(10, 'a'), 586) + reportSlices("ok.rp5", content(10, 'b'), 586));
    EmbeddedReportFiles files;
    ASSERT_TRUE(files.scan(dir.file("e.qi5")));
    QStringList asked;
    ASSERT_TRUE(files.extract([&](int, const EmbeddedObject& r) {
        asked << r.name;
        return dir.file(r.name);
    }));
    EXPECT_EQ(asked, QStringList{"ok.rp5"});
    ASSERT_EQ(files.problems().size(), 1);
    EXPECT_TRUE(files.problems()[0].contains(".."));
    EXPECT_EQ(readFile(dir.file("ok.rp5")), content(10, 'b'));
}

TEST(EmbeddedReportFiles, ATruncatedObjectIsReportedAndLeavesNoFile)
{
    rova::test::TempDir dir;
    // Declares 5000 bytes but the file ends after one slice and a partial record.
    writeFile(dir.file("e.qi5"),
        reportSlices("cut.rp5", content(300, 'a'), 586, 5000) + QByteArray(100, '\x08'));
    // An existing file lets the test check that a truncated object leaves it as it was.
    writeFile(dir.file("old.rp5"), "previous");

    EmbeddedReportFiles files;
    ASSERT_TRUE(files.scan(dir.file("e.qi5")));
    ASSERT_EQ(files.reports().size(), 1u);
    EXPECT_FALSE(files.reports()[0].complete);
    ASSERT_TRUE(files.extract([&](int, const EmbeddedObject&) { return dir.file("new.rp5"); }));
    // Even though the callback names a target, an incomplete object writes nothing there.
    EXPECT_FALSE(QFile::exists(dir.file("new.rp5")));
    ASSERT_EQ(files.problems().size(), 1);
    EXPECT_TRUE(files.problems()[0].contains("cut.rp5"));

    ASSERT_TRUE(files.extract([&](int, const EmbeddedObject&) { return dir.file("old.rp5"); }));
    EXPECT_EQ(readFile(dir.file("old.rp5")), "previous");
}

// A report of 1,200 bytes claiming 2 GB: its padding never becomes part of a file, and the
// report after it comes through intact.
TEST(EmbeddedReportFiles, ASizePastTheEndIsRefusedAndTheNextReportComesThrough)
{
    rova::test::TempDir dir;
    const QByteArray next = content(700, 'n');
    // The oversized report's 1200 bytes span three records (1 + 7 + 1200 = 1208 payload bytes),
    // followed by a kind-3 record and a complete report.
    writeFile(dir.file("e.qi6"),
        reportSlices("big.rp5", content(1200, 'b'), 788, 0x7FFFFFFF) + otherRecord(3, 788)
            + reportSlices("next.rp5", next, 788));
    EmbeddedReportFiles files;
    ASSERT_TRUE(files.scan(dir.file("e.qi6")));
    ASSERT_EQ(files.reports().size(), 2u);
    EXPECT_FALSE(files.reports()[0].complete);
    EXPECT_TRUE(files.reports()[1].complete);
    ASSERT_TRUE(files.extract([&](int, const EmbeddedObject& r) { return dir.file(r.name); }));
    EXPECT_FALSE(QFile::exists(dir.file("big.rp5")));
    EXPECT_EQ(readFile(dir.file("next.rp5")), next);
    ASSERT_EQ(files.problems().size(), 1);
    EXPECT_TRUE(files.problems()[0].contains("big.rp5"));
}

// A bad name never stops the rest: the report is skipped with a message that shows the name,
// control characters included.
TEST(EmbeddedReportFiles, ABadNameIsNamedInItsMessage)
{
    rova::test::TempDir dir;
    // A 255-byte name (the most one length byte can give) that starts with "j" followed by control
    // bytes.
    QByteArray junk(255, '\x01');
    junk[0] = 'j';
    writeFile(dir.file("e.qi5"),
        reportSlices(".", content(5, 'a'), 586) + reportSlices(junk, content(5, 'b'), 586)
            + reportSlices("ok.rp5", content(5, 'c'), 586));
    EmbeddedReportFiles files;
    ASSERT_TRUE(files.scan(dir.file("e.qi5")));
    ASSERT_TRUE(files.extract([&](int, const EmbeddedObject& r) { return dir.file(r.name); }));
    EXPECT_EQ(readFile(dir.file("ok.rp5")), content(5, 'c'));
    ASSERT_EQ(files.problems().size(), 2);
    // The message shows a bad name in quotes and writes control bytes as \x escapes.
    EXPECT_TRUE(files.problems()[0].contains("\".\""));
    EXPECT_TRUE(files.problems()[1].contains("j\\x01\\x01")) << files.problems()[1].toStdString();
}

TEST(EmbeddedReportFiles, AMissingFileOrTargetFolderIsAnError)
{
    rova::test::TempDir dir;
    EmbeddedReportFiles files;
    // scan returns false and sets errorString for a file that does not exist.
    EXPECT_FALSE(files.scan(dir.file("missing.qi5")));
    EXPECT_FALSE(files.errorString().isEmpty());

    writeFile(dir.file("e.qi5"), reportSlices("a.rp5", content(10, 'a'), 586));
    ASSERT_TRUE(files.scan(dir.file("e.qi5")));
    // Extraction fails when the target folder "no" does not exist.
    EXPECT_FALSE(files.extract([&](int, const EmbeddedObject&) { return dir.file("no/a.rp5"); }));
    EXPECT_FALSE(files.errorString().isEmpty());
}
