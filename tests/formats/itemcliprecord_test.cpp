// The 463-byte item record of the item clipboard, undo and redo files.

#include "formats/itemcliprecord.h"
#include "formats/itemrecordfile.h"
#include "formats/recordfileerror.h"
#include "formats/recordfilewriter.h"
#include "platform/text/cp932.h"
#include "platform/text/fields.h"
#include "support/childtest.h"
#include "support/tempdir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace rova::formats {
namespace {

using namespace Qt::StringLiterals;

// Every field gets a distinct non-zero value, so a swapped offset or a dropped field shows up in
// the layout and round-trip tests.
ItemClipRecord sampleRecord()
{
    ItemClipRecord r;
    // Modified is expected to be stored as the character '2' in the first byte.
    r.flag = ItemRecordFlag::Modified;
    r.code = 12345;
    r.name = u"配管用炭素鋼鋼管"_s;
    r.unit = u"ｍ"_s;
    r.unitPrice = 1234.5;
    r.cost = 987.25;
    r.labourFactors = {0.1, 0.2, 0.3, 0.4, 0.5};
    r.itemKind = 1203;
    r.partNumber = u"SGP 20A"_s;
    r.region = u"東京"_s;
    r.color = 0x00FF8040;
    r.type1 = 'K';
    r.lMode = 1;
    r.pen = 2;
    r.line = 3;
    r.clip = 4;
    r.symbol = u"SYM"_s;
    r.setFlag = '2';
    r.url = u"https://example.jp/a"_s;
    r.pictureSize = 77;
    r.externalCode1 = u"KB-1"_s;
    r.externalCode2 = u"SK-2"_s;
    r.rate1 = 5;
    r.rate2 = 6;
    r.supplyRate = 1.05;
    r.listPrice = 2000;
    return r;
}

TEST(ItemClipRecord, PutsEveryFieldAtItsOffset)
{
    const QByteArray bytes = sampleRecord().toBytes();
    // The offsets below chain without gaps. The name spans 5 to 85 (81 bytes) and the unit starts
    // at 86. Five 8-byte labour factors run from 107 to 146, and the list price at 455 ends at
    // 463.
    ASSERT_EQ(bytes.size(), 463);
    EXPECT_EQ(bytes[0], '2');
    EXPECT_EQ(text::readInt32(bytes, 1), 12345);
    EXPECT_EQ(text::readText(bytes, 5, 81), u"配管用炭素鋼鋼管"_s);
    EXPECT_EQ(text::readText(bytes, 86, 5), u"ｍ"_s);
    EXPECT_EQ(text::readFloat64(bytes, 91), 1234.5);
    EXPECT_EQ(text::readFloat64(bytes, 99), 987.25);
    EXPECT_EQ(text::readFloat64(bytes, 107), 0.1);
    EXPECT_EQ(text::readFloat64(bytes, 139), 0.5);
    EXPECT_EQ(text::readInt16(bytes, 147), 1203);
    EXPECT_EQ(text::readText(bytes, 149, 65), u"SGP 20A"_s);
    EXPECT_EQ(text::readText(bytes, 214, 21), u"東京"_s);
    EXPECT_EQ(text::readInt32(bytes, 235), 0x00FF8040);
    EXPECT_EQ(bytes[239], 'K');
    EXPECT_EQ(text::readInt16(bytes, 240), 1);
    EXPECT_EQ(text::readInt16(bytes, 246), 4);
    EXPECT_EQ(text::readText(bytes, 248, 9), u"SYM"_s);
    EXPECT_EQ(bytes[257], '2');
    EXPECT_EQ(text::readText(bytes, 258, 129), u"https://example.jp/a"_s);
    EXPECT_EQ(text::readInt32(bytes, 387), 77);
    EXPECT_EQ(text::readText(bytes, 391, 33), u"KB-1"_s);
    EXPECT_EQ(text::readText(bytes, 424, 19), u"SK-2"_s);
    EXPECT_EQ(text::readInt16(bytes, 443), 5);
    EXPECT_EQ(text::readInt16(bytes, 445), 6);
    EXPECT_EQ(text::readFloat64(bytes, 447), 1.05);
    EXPECT_EQ(text::readFloat64(bytes, 455), 2000.0);
}

TEST(ItemClipRecord, ReadsBackWhatItWroteAndFillsEmptyFieldsWithZeros)
{
    const ItemClipRecord record = sampleRecord();
    EXPECT_EQ(ItemClipRecord::fromBytes(record.toBytes()), record);

    // A default record writes all zeros, and a buffer one byte short is refused rather than read.
    const QByteArray empty = ItemClipRecord().toBytes();
    EXPECT_EQ(empty, QByteArray(463, '\0'));
    EXPECT_FALSE(ItemClipRecord::fromBytes(empty.left(462)));
}

TEST(ItemClipRecord, AFullColumnKeepsItsTerminator)
{
    ItemClipRecord record;
    // Forty two-byte characters fill 80 of the 81 name bytes (5 to 85). This leaves byte 85 as the
    // zero that ends the text on reading.
    record.name = QString(40, u'品'); // 80 bytes, the whole column
    const QByteArray bytes = record.toBytes();
    EXPECT_EQ(bytes[85], '\0');
    EXPECT_EQ(ItemClipRecord::fromBytes(bytes)->name, record.name);
}

TEST(ItemRecordFile, EachRecordIsFollowedByItsPictureBytes)
{
    test::TempDir dir;
    const QString path = dir.file(u"temphin.dat"_s);
    ItemClipRecord first = sampleRecord();
    ItemClipRecord second;
    second.code = 2001;
    RecordFileWriter writer(path);
    writeItemRecord(writer, first, "PICTURE");
    writeItemRecord(writer, second, {});
    writer.commit();
    // Two records of 463 bytes, plus the first one's 7 picture bytes; the empty picture adds
    // nothing.
    EXPECT_EQ(QFile(path).size(), 2 * 463 + 7);

    ItemRecordReader reader(path);
    // next() skips the unread picture bytes to reach the following record, so picture() must be
    // called between next() calls.
    EXPECT_EQ(reader.next()->pictureSize, 7); // its picture skipped unread
    const auto next = reader.next();
    EXPECT_EQ(next->code, 2001);
    EXPECT_FALSE(reader.next());
    reader.rewind();
    reader.next();
    EXPECT_EQ(reader.picture(), "PICTURE");
    // After rewinding and reading one record, one record is left to count.
    EXPECT_EQ(reader.countRemaining(), 1);
}

TEST(ItemRecordFile, APictureCountBeyondTheFileIsRefused)
{
    test::TempDir dir;
    const QString path = dir.file(u"hinundo1.dat"_s);
    ItemClipRecord record;
    // A picture size far past the 463-byte file must fail on both reading it and skipping it,
    // rather than read beyond the end.
    record.pictureSize = 0x7FFFFFFF;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(record.toBytes());
    file.close();

    ItemRecordReader reader(path);
    ASSERT_TRUE(reader.next());
    EXPECT_THROW(reader.picture(), RecordFileError);
    reader.rewind();
    reader.next();
    EXPECT_THROW(reader.next(), RecordFileError);
}

TEST(ItemRecordFile, AMissingFileHoldsNoRecords)
{
    test::TempDir dir;
    // A missing file reads as holding no records instead of throwing.
    ItemRecordReader reader(dir.file(u"none.dat"_s));
    EXPECT_FALSE(reader.next());
}

// The parent test sets this variable to the small disk's folder for the child process.
constexpr const char* kSmallDiskFolder = "ROVA_RECORD_FILE_SMALL_DISK";

// Run as a child process on a small disk by the test below: writes an item undo file larger
// than the disk holds.
TEST(ItemRecordFileOnASmallDisk, IsRefusedOnceWithWhatToDo)
{
    const QString folder = qEnvironmentVariable(kSmallDiskFolder);
    // In an ordinary run the variable is unset, so the test only runs when started as a child.
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of AFullDiskIsSaidOnceWithWhatToDo";
    const QString path = QDir(folder).filePath(u"hinundo.dat"_s);
    try {
        RecordFileWriter writer(path);
        const ItemClipRecord record = sampleRecord();
        // A thousand records of 463 + 77 bytes make 540,000 bytes, more than the small disk is
        // meant to hold.
        for (int n = 0; n < 1000; ++n)
            writeItemRecord(writer, record, QByteArray(record.pictureSize, 'p'));
        writer.commit();
        ADD_FAILURE() << "the disk took it all";
    } catch (const RecordFileError& error) {
        // The message must name the path exactly once, through the single %1.
        EXPECT_EQ(std::string(error.what()),
            u"ﾌｧｲﾙ '%1' に書き込めません: ディスクの空き領域が足りません。\r\n"
            u"ディスクの空きを増やしてから、やり直してください。"_s.arg(path)
                .toStdString());
    }
    // The writer is destroyed while the exception unwinds, and it must leave no file in the
    // folder, hidden or not.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList())
        << "no file left behind";
}

// A record file (the items manager's undo and clipboard files) that does not fit on its disk is
// refused with one message that names the file once and says what to do, as a table does.
TEST(ItemRecordFile, AFullDiskIsSaidOnceWithWhatToDo)
{
    test::TempDir dir;
    // Runs the named test in a child process with the variable pointing at dir's path on a small
    // file system of size 256.
    const auto child = test::startChildTestOnSmallDisk(
        u"ItemRecordFileOnASmallDisk.IsRefusedOnceWithWhatToDo"_s, kSmallDiskFolder, dir.path(), 256);
    ASSERT_TRUE(test::waitForEnd(*child));
    // This exit code means the mount could not be made here, so the test skips instead of failing.
    if (child->exitCode() == test::kNoSmallDisk)
        GTEST_SKIP() << "this user cannot mount a small file system";
    const QString output
        = QString::fromUtf8(child->readAllStandardOutput() + child->readAllStandardError());
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    // A skipped child also exits with 0, so the summary must show one passed test to prove the
    // full-disk path actually ran.
    EXPECT_TRUE(output.contains(u"[  PASSED  ] 1 test."_s)) << output.toStdString();
}

} // namespace
} // namespace rova::formats
