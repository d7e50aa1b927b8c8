/*
 * Tests reading and writing current-generation estimate files through the work tables. A typical
 * test encodes content, writes it to disk, reads it into the tables under a window key, and writes
 * the key back with GenerationWriter to compare bytes. The tests also cover large estimates, a
 * write failing partway, another extension, embedded report slots, layout-row handling, failed and
 * refused reads, undo snapshots and auto backups. kinds() lists each record's kind byte for checks
 * on which records a file holds.
 */
#include "model/schema/fieldnames.h"
#include "support/estimatefileio.h"
#include "support/worktables.h"

#include "formats/autobackup.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/generationreader.h"
#include "formats/generationwriter.h"
#include "formats/recordcodec.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "formats/undosnapshot.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/text/fields.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

using rova::test::ReadEstimate;
using rova::test::readEstimateFile;
using v6::kRecordSize;

// The encoder's direct output is the reference the writer's saved bytes must equal.
QByteArray encoded(const EstimateContent& content, const EncodeOptions& options = {})
{
    return GenerationEncoder(v6::generation6(), options).encode(content);
}

class EstimateFilesTest : public ::testing::Test {
protected:
    /// Writes `content` as a file and reads it under `key`.
    ReadEstimate load(const EstimateContent& content, const QString& key,
        GridLayoutRows layouts = GridLayoutRows::Stored)
    {
        // The ".src" name keeps the source file apart from files that save() writes.
        const QString path = work.file(key + ".src.qi6");
        writeBytes(path, encoded(content));
        return readEstimateFile(tables(), path, key, {}, layouts);
    }

    // Putting each embedded report in the report folder lets the writer find and embed it again
    // when saving.
    void addReportFiles(const EstimateContent& content)
    {
        for (const EmbeddedReport& report : content.reports)
            writeBytes(work.reportPath() + "/" + report.name, report.data);
    }

    /// Writes `key` with the current generation's writer, as the editor saves, to `name`.
    QByteArray save(const QString& key, const QString& name, ViewState view = {true, 2})
    {
        writeCurrent(key, name, view);
        return readBytes(work.file(name));
    }

    void writeCurrent(const QString& key, const QString& name, ViewState view = {})
    {
        // A failed write becomes an EstimateFileError so tests can expect it to throw.
        GenerationWriter writer(tables(), v6::generation6(), {work.reportPath(), view, {}});
        if (!writer.write(work.file(name), key))
            throw EstimateFileError(writer.errorString());
    }

    WorkTableStore& tables() { return work.tables(); }

    WorkFolder work;
};

// Only whole records are counted; the kind byte is read as unsigned so kinds above 127 stay
// positive.
std::vector<int> kinds(const QByteArray& file)
{
    std::vector<int> result;
    for (qsizetype at = 0; at + kRecordSize <= file.size(); at += kRecordSize)
        result.push_back(static_cast<unsigned char>(file[at]));
    return result;
}

TEST_F(EstimateFilesTest, WriteReadWriteReproducesTheFile)
{
    const EstimateContent sample = sampleEstimate({60, 9, 6, 11, 1500, 30, 3});
    addReportFiles(sample);
    const QByteArray original = encoded(sample);
    const ReadEstimate read = load(sample, "FrmMis");
    // A successful read reports 600; a file that is not an estimate reports 1.
    EXPECT_EQ(read.result, 600);
    EXPECT_EQ(read.view, (ViewState{true, 2}));

    const QByteArray first = save("FrmMis", "first.qi6");
    EXPECT_EQ(first, original);
    readEstimateFile(tables(), work.file("first.qi6"), "FrmMis_1");
    // The second estimate, read from the first save, writes the same bytes again even with an
    // upper-case extension.
    EXPECT_EQ(save("FrmMis_1", "second.QI6"), first); // ".QI6" is the current generation too
    // fPass keeps the path the estimate was last read from.
    EXPECT_EQ(
        tables().load("FrmMis_1").header.value(fld::fPass), FieldValue(work.file("first.qi6")));
}

// Lines are read ahead in batches and the records reach the file in chunks: an estimate
// larger than both writes the same bytes as the whole content encoded at once.
TEST_F(EstimateFilesTest, LargeEstimatesAreWrittenAsTheirContentEncodesAtOnce)
{
    const EstimateContent sample = sampleEstimate({2600, 40, 30, 45, 900, 20, 1});
    addReportFiles(sample);
    load(sample, "FrmMis");
    EXPECT_EQ(save("FrmMis", "large.qi6"), encoded(sample));
    EXPECT_EQ(save("FrmMis", "large.qi6"), encoded(sample)) << "replacing it";

    // The backup source names one grid column: name, width 120, read flag false, colours 7 and 8,
    // alignment 0.
    const AutoBackupSource source{
        work.backupPath(), "large", {}, {{fld::fMei, 120, false, 7, 8, 0}}};
    ASSERT_TRUE(WriteAutoBackup(tables(), "FrmMis", source));
    EstimateContent backup = tables().load("FrmMis");
    // The expected backup replaces the layout rows with the single row the source describes, under
    // the header's fPHyo, and is encoded with layoutColours set.
    backup.layoutRows.assign(1, newLayoutRow());
    backup.layoutRows[0].set(fld::fPHyo, integerOf(backup.header.value(fld::fPHyo)));
    backup.layoutRows[0].set(fld::fFldName, QString::fromLatin1(fld::fMei));
    backup.layoutRows[0].set(fld::fWidth, qint64(120));
    backup.layoutRows[0].set(fld::fRead, qint64(0));
    backup.layoutRows[0].set(fld::fCColor, qint64(7));
    backup.layoutRows[0].set(fld::fFColor, qint64(8));
    backup.layoutRows[0].set(fld::fTAlign, qint64(0));
    EncodeOptions colours;
    colours.layoutColours = true;
    EXPECT_EQ(readBytes(autoBackupPath(work.backupPath(), "large")), encoded(backup, colours));
}

TEST_F(EstimateFilesTest, AWriteFailingHalfwayLeavesThePreviousFile)
{
    EstimateContent sample = sampleEstimate({1800, 10, 0, 0, 0, 0, 0});
    sample.lines[1500].set(fld::fHinCD, QStringLiteral("12x")); // not a number: encoding stops
    // The content goes into the tables directly, so the bad code is only met while writing.
    tables().store(sample, "FrmMis", {}, false);
    writeBytes(work.file("kept.qi6"), "previous");
    EXPECT_THROW(writeCurrent("FrmMis", "kept.qi6"), EstimateFileError);
    EXPECT_EQ(readBytes(work.file("kept.qi6")), "previous");
    // No temporary or partial file is left beside the kept one.
    EXPECT_EQ(QDir(work.workPath()).entryList({"kept*"}, QDir::Files), QStringList{"kept.qi6"});
}

TEST_F(EstimateFilesTest, OtherExtensionsLeaveOutSupplierCodesAndMemo)
{
    const EstimateContent sample = sampleEstimate({5, 1, 0, 0, 100, 0, 0});
    load(sample, "FrmMis");
    const QByteArray old = save("FrmMis", "old.qi5");
    const std::vector<int> k = kinds(old);
    // A .qi5 save has no kind-6 record and is still a whole number of records.
    EXPECT_EQ(std::count(k.begin(), k.end(), 6), 0);
    EXPECT_EQ(old.size() % kRecordSize, 0);
}

TEST_F(EstimateFilesTest, ReportSlotsEmbedTheFirstExistingLayoutFile)
{
    EstimateContent content = sampleEstimate({1, 1, 0, 0, 0, 0, 0});
    const struct {
        const char* name;
        bool flagged;
    } reportSlots[] = {{"both", true}, {"both", true}, {"empty", true}, {"missing", true},
        {"unflagged", false}, {"../reports/both", true}};
    for (int i = 0; i < int(std::size(reportSlots)); ++i) {
        content.header.set(fld::numbered(fld::fPPat, i + 1), QString(reportSlots[i].name));
        content.header.set(fld::numbered(fld::fPPatS, i + 1), qint64(reportSlots[i].flagged));
    }
    writeBytes(work.reportPath() + "/both.rp4", "four");
    writeBytes(work.reportPath() + "/both.rp5", "five");
    writeBytes(work.reportPath() + "/empty.rp5", "");
    writeBytes(work.reportPath() + "/unflagged.rp5", "x");
    load(content, "FrmMis");

    EstimateContent back;
    GenerationDecoder(v6::generation6()).decode(save("FrmMis", "r.qi6"), back);
    const std::vector<EmbeddedReport> expected(3, EmbeddedReport{"both.rp5", "five"});
    EXPECT_EQ(back.reports, expected);
}

TEST_F(EstimateFilesTest, LayoutRowsOnlyWhenAskedFor)
{
    EstimateContent sample = sampleEstimate({2, 1, 0, 0, 0, 12, 0});
    // The sixth sampleEstimate argument gives 12 layout rows; Skipped stores none of them, through
    // load and through readerFor alike.
    load(sample, "zzz", GridLayoutRows::Skipped);
    EXPECT_TRUE(tables().load("zzz").layoutRows.empty());
    const QString file = work.file("zzz.src.qi6");
    readerFor(tables(), file)->read(file, "yyy", GridLayoutRows::Skipped);
    EXPECT_TRUE(tables().load("yyy").layoutRows.empty());
    load(sample, "FrmMis_2");
    EXPECT_EQ(tables().load("FrmMis_2").layoutRows.size(), 12u);
}

TEST_F(EstimateFilesTest, LayoutRowsAreReplacedPositionByPosition)
{
    // The window's key holds layout 1 with five columns and layout 2 with two.
    {
        // The block closes the grid table and its session before the estimate is read.
        db::Session session;
        db::Table grid(session);
        grid.setDatabaseName(work.workPath());
        grid.setTableName("Q7Grid.DB");
        grid.open();
        for (int layout : {1, 2}) {
            for (int no = 1; no <= (layout == 1 ? 5 : 2); ++no) {
                grid.append();
                grid.field(fld::fMisNo).setAsString("FrmMis_2");
                grid.field(fld::fPHyo).setAsInteger(layout);
                grid.field(fld::fNo).setAsInteger(no);
                grid.field(fld::fFldName).setAsString(QStringLiteral("old%1").arg(no));
                grid.field(fld::fCColor).setAsInteger(77);
                grid.post();
            }
        }
    }
    // The file holds layout 1 with three columns, the first "fKin" marked read-only.
    EstimateContent file = sampleEstimate({1, 1, 0, 0, 0, 3, 0});
    file.layoutRows[0].set(fld::fFldName, QString::fromLatin1(fld::fKin));
    file.layoutRows[0].set(fld::fRead, qint64(1));
    // Layout 1 takes the file's three names by position and loses old rows 4 and 5, while layout 2
    // stays. Every row keeps colour 77, and fRead reads back 0 although the file set it to 1.
    load(file, "FrmMis_2");

    const std::vector<Row> rows = tables().load("FrmMis_2").layoutRows;
    ASSERT_EQ(rows.size(), 5u);
    const char* expected[] = {fld::fKin, fld::fMei, fld::fMSu, "old1", "old2"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(textOf(rows[i].value(fld::fFldName)), expected[i]) << i;
        EXPECT_EQ(rows[i].value(fld::fCColor), FieldValue(qint64(77))) << i;
    }
    EXPECT_EQ(rows[0].value(fld::fRead), FieldValue(qint64(0)));
    EXPECT_EQ(rows[3].value(fld::fPHyo), FieldValue(qint64(2)));
}

TEST_F(EstimateFilesTest, AFailedReadLeavesNoRows)
{
    EstimateContent sample = sampleEstimate({6, 2, 2, 2, 400, 5, 0});
    sample.lines.push_back(sample.lines.back()); // duplicate line key: the store fails late
    const QString path = work.file("broken.qi6");
    writeBytes(path, encoded(sample));
    GenerationReader reader(tables(), v6::generation6());
    // The duplicate makes read return false with a message, and nothing is stored under the key.
    EXPECT_FALSE(reader.read(path, "FrmMis"));
    EXPECT_FALSE(reader.errorString().isEmpty());
    const EstimateContent left = tables().load("FrmMis");
    EXPECT_FALSE(left.hasHeader);
    EXPECT_TRUE(left.lines.empty());
    EXPECT_TRUE(left.memo.isEmpty());
    EXPECT_TRUE(left.layoutRows.empty());

    // The tables work on after the failure.
    sample.lines.pop_back();
    // Once the duplicate is removed, the same key reads normally.
    EXPECT_EQ(load(sample, "FrmMis").result, 600);
    EXPECT_EQ(tables().load("FrmMis").lines.size(), 6u);
}

TEST_F(EstimateFilesTest, ReadingIntoAnOccupiedKeyFailsAndKeepsTheEstimate)
{
    load(sampleEstimate({4, 1, 0, 0, 0, 0, 0}), "FrmMis");
    // A second read into a key that already holds an estimate throws, and the first estimate's
    // four lines remain.
    EXPECT_THROW(load(sampleEstimate({9, 2, 0, 0, 0, 0, 0}), "FrmMis"), EstimateFileError);
    EXPECT_EQ(tables().load("FrmMis").lines.size(), 4u);
}

TEST_F(EstimateFilesTest, RowsAttachToTheKeyBeingRead)
{
    load(sampleEstimate({3, 1, 1, 1, 0, 0, 0}), "FrmMis");
    load(sampleEstimate({2, 1, 0, 0, 0, 0, 0}), "FrmMis_1");
    EXPECT_EQ(tables().load("FrmMis").lines.size(), 3u);
    const EstimateContent second = tables().load("FrmMis_1");
    ASSERT_EQ(second.lines.size(), 2u);
    for (const Row& line : second.lines) {
        EXPECT_EQ(line.value(fld::fMisNo), FieldValue(QStringLiteral("FrmMis_1")));
        // Lines carry the key of the read they came from and have no image.
        EXPECT_TRUE(isNull(line.value(fld::fImage)));
    }
}

TEST_F(EstimateFilesTest, NotAnEstimateFileAddsNothing)
{
    const QString path = work.file("text.qi6");
    // Two records filled with 'x' are refused as not an estimate, and the key gets no estimate.
    writeBytes(path, QByteArray(kRecordSize * 2, 'x'));
    EXPECT_EQ(readEstimateFile(tables(), path, "FrmMis").result, 1);
    EXPECT_FALSE(tables().hasEstimate("FrmMis"));
    EXPECT_EQ(QString(kNotEstimateFileMessage), QStringLiteral("ﾛｳﾞｧのﾌｧｲﾙではありません"));
}

TEST_F(EstimateFilesTest, UndoSwapsTheEstimateWithTheSnapshot)
{
    const EstimateContent a = sampleEstimate({5, 2, 1, 1, 300, 4, 0});
    load(a, "FrmMis");
    const EstimateContent stateA = tables().load("FrmMis");
    // Slot 1 holds state A before the bulk change.
    SaveUndoSnapshot(tables(), "FrmMis", 1);

    // The bulk change: other lines, other totals, another cover text and memo.
    EstimateContent b = tables().load("FrmMis");
    b.lines.pop_back();
    b.lines.front().set(fld::fMei, QStringLiteral("changed"));
    b.header.set(fld::fKin, qint64(10000));
    tables().restoreSnapshot(b, "FrmMis");
    const EstimateContent stateB = tables().load("FrmMis");

    // undo saves the current state to slot 2, restores slot 1, then moves slot 2 into slot 1. Two
    // undos therefore return to B, with both slots byte-equal and their first record of kind 1.
    auto undo = [&] {
        SaveUndoSnapshot(tables(), "FrmMis", 2);
        ASSERT_EQ(RestoreUndoSnapshot(tables(), "FrmMis"), RestoreResult::Restored);
        QFile::remove(undoSnapshotPath(work.workPath(), 1));
        QFile::copy(undoSnapshotPath(work.workPath(), 2), undoSnapshotPath(work.workPath(), 1));
    };
    undo();
    EXPECT_EQ(tables().load("FrmMis").lines, stateA.lines);
    EXPECT_EQ(tables().load("FrmMis").header, stateA.header);
    undo();
    const EstimateContent again = tables().load("FrmMis");
    EXPECT_EQ(again.lines, stateB.lines);
    EXPECT_EQ(again.workItems, stateB.workItems);
    EXPECT_EQ(readBytes(undoSnapshotPath(work.workPath(), 1)),
        readBytes(undoSnapshotPath(work.workPath(), 2)));
    EXPECT_EQ(kinds(readBytes(undoSnapshotPath(work.workPath(), 1))).front(), 1);
}

// The tax rate and rounding the lines were settled at come back with them.
TEST_F(EstimateFilesTest, UndoLeavesCoverMemoAndLayouts)
{
    load(sampleEstimate({3, 1, 0, 0, 300, 4, 0}), "FrmMis");
    SaveUndoSnapshot(tables(), "FrmMis", 1);
    EstimateContent changed = tables().load("FrmMis");
    changed.header.set(fld::fKMei, QStringLiteral("新しい工事名"));
    changed.header.set(fld::fZRitsu, qint64(8));
    changed.header.set(fld::fZHasu, QStringLiteral("3"));
    tables().restoreSnapshot(changed, "FrmMis"); // totals, tax and lines only: cover text stays
    EXPECT_NE(tables().load("FrmMis").header.value(fld::fKMei),
        FieldValue(QStringLiteral("新しい工事名")));
    const EstimateContent before = tables().load("FrmMis");
    EXPECT_EQ(before.header.value(fld::fZRitsu), FieldValue(qint64(8)));
    // Restoring brings back the snapshot's tax rate 10 and rounding "2", while memo, layouts and
    // fKMei stay as they were before the restore.
    ASSERT_EQ(RestoreUndoSnapshot(tables(), "FrmMis"), RestoreResult::Restored);
    const EstimateContent after = tables().load("FrmMis");
    EXPECT_EQ(after.memo, before.memo);
    EXPECT_EQ(after.layoutRows, before.layoutRows);
    EXPECT_EQ(after.header.value(fld::fKMei), before.header.value(fld::fKMei));
    EXPECT_EQ(after.header.value(fld::fZRitsu), FieldValue(qint64(10)));
    EXPECT_EQ(after.header.value(fld::fZHasu), FieldValue(QStringLiteral("2")));
}

TEST_F(EstimateFilesTest, SnapshotOfAnotherEstimateIsRefused)
{
    load(sampleEstimate({3, 1, 0, 0, 0, 0, 0}), "FrmMis");
    load(sampleEstimate({5, 1, 0, 0, 0, 0, 0}), "FrmMis_1");
    SaveUndoSnapshot(tables(), "FrmMis", 1);
    // A snapshot saved for FrmMis is refused for FrmMis_1 and for FrmMis_2, which holds no
    // estimate; saving for a key with no estimate throws.
    EXPECT_EQ(RestoreUndoSnapshot(tables(), "FrmMis_1"), RestoreResult::OtherEstimate);
    EXPECT_EQ(tables().load("FrmMis_1").lines.size(), 5u);
    EXPECT_EQ(RestoreUndoSnapshot(tables(), "FrmMis_2"), RestoreResult::OtherEstimate);
    EXPECT_THROW(SaveUndoSnapshot(tables(), "FrmMis_9", 1), EstimateFileError);
}

TEST_F(EstimateFilesTest, AutoBackupCarriesTheGridWithColours)
{
    load(sampleEstimate({3, 1, 1, 1, 100, 4, 1}), "FrmMis");
    AutoBackupSource source{work.backupPath(), "見積/A:1 0415_101500", {false, 3},
        {{fld::fHinCD, 60, true, 0xFF0000, 0x00FF00, 1}, {fld::fKin, 80, false, 5, 6, 2}}};
    ASSERT_TRUE(WriteAutoBackup(tables(), "FrmMis", source));
    const QString path = autoBackupPath(work.backupPath(), source.backupName);
    // The backup name's "/" and ":" become "_", and the file gets the "~=" prefix and .qi6 in the
    // BACKUP folder.
    EXPECT_TRUE(path.endsWith("/BACKUP/~=見積_A_1 0415_101500.qi6")) << path.toStdString();
    const QByteArray backup = readBytes(path);
    const std::vector<int> k = kinds(backup);
    EXPECT_EQ(std::count(k.begin(), k.end(), 5), 1);
    EXPECT_EQ(std::count(k.begin(), k.end(), 8), 1); // the picture; no report files
    const auto layout = std::find(k.begin(), k.end(), 5) - k.begin();
    const QByteArrayView rec = QByteArrayView(backup).sliced(layout * kRecordSize, kRecordSize);
    // The first column's first colour is read at 205 and the second column's second colour (6) at
    // 277; byte 1 of the layout record holds the header's fPHyo.
    EXPECT_EQ(text::readInt32(rec, 205), 0xFF0000);
    EXPECT_EQ(text::readInt32(rec, 273 + 4), 6);
    EXPECT_EQ(text::readInt8(rec, 1), 1); // the header's fPHyo

    // A backup name starting with "~=" and a key with no estimate are both refused, and no file is
    // written for either.
    EXPECT_FALSE(WriteAutoBackup(tables(), "FrmMis", {work.backupPath(), "~=temp", {}, {}}));
    EXPECT_FALSE(WriteAutoBackup(tables(), "FrmMis_5", {work.backupPath(), "none", {}, {}}));
    EXPECT_FALSE(QFile::exists(autoBackupPath(work.backupPath(), "none")));
    EXPECT_FALSE(QFile::exists(autoBackupPath(work.backupPath(), "~=temp")));
}

} // namespace
} // namespace rova::formats::test
