#include "model/schema/fieldnames.h"
#include "support/estimatefileio.h"
#include "support/worktables.h"

#include "formats/dosdecoder.h"
#include "formats/estimatefileformats.h"
#include "formats/estimatefilelimits.h"
#include "formats/estimatesink.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutold.h"
#include "formats/recordlayoutv6.h"
#include "formats/rowspansource.h"
#include "formats/sampleestimate.h"
#include "formats/undosnapshot.h"
#include "model/schema/tablenames.h"
#include "platform/db/tablefiles.h"
#include "platform/text/fields.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <functional>

namespace rova::formats::test {
namespace {

using rova::test::readEstimateFile;

/// A generation as these tests drive it.
struct Generation {
    const GenerationLayout* layout; ///< null: the DOS generation
    const char* extension;
    int recordSize;
};

const Generation kGenerations[] = {
    {&v6::generation6(), ".qi6", 788},
    {&old::generation5(), ".qi5", 586},
    {&old::generation4(), ".qi4", 586},
    {&old::generation3(), ".qi3", 346},
    {nullptr, ".qv4", 256},
};

/// A 256-byte DOS record: byte 0, a 16-bit number at 1, the rest zero.
QByteArray dosRecord(int kind, int number = 0)
{
    QByteArray record(256, '\0');
    record[0] = char(kind);
    record[1] = char(number & 0xFF);
    record[2] = char((number >> 8) & 0xFF);
    return record;
}

/// A well-formed file of the generation: a sample estimate, or for DOS a header, one work item
/// and twenty lines.
QByteArray wellFormed(const Generation& generation)
{
    if (!generation.layout) {
        QByteArray file = QByteArray(3 * 256, '\0') + dosRecord(253);
        for (int i = 0; i < 20; ++i)
            file += dosRecord(0, 1001 + i);
        return file;
    }
    return GenerationEncoder(*generation.layout).encode(sampleEstimate({24, 4, 2, 3, 800, 20, 1}));
}

/// The offset of the `n`-th record of `kind` in a file of records of `size` bytes.
qsizetype recordOf(const QByteArray& file, int size, int kind, int n = 0)
{
    for (qsizetype at = 0; at + size <= file.size(); at += size) {
        if (static_cast<unsigned char>(file[at]) == kind && n-- == 0)
            return at;
    }
    ADD_FAILURE() << "no record of kind " << kind;
    return 0;
}

/// A file that makes its bytes as they are read, so a test reads a file of any size without
/// holding it; pos() tells how far a reader got.
class GeneratedFile : public QIODevice {
public:
    /// `record(n)` gives record n of `count` records of `recordSize` bytes.
    GeneratedFile(int recordSize, qint64 count, std::function<QByteArray(qint64)> record)
        : recordSize_(recordSize)
        , count_(count)
        , record_(std::move(record))
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return recordSize_ * count_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 length = std::min(maxSize, size() - pos());
        for (qint64 done = 0; done < length;) {
            const qint64 at = pos() + done;
            const QByteArray rec = record_(at / recordSize_);
            const qint64 part = std::min<qint64>(length - done, recordSize_ - at % recordSize_);
            std::memcpy(data + done, rec.constData() + at % recordSize_, std::size_t(part));
            done += part;
        }
        return length;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    int recordSize_;
    qint64 count_;
    std::function<QByteArray(qint64)> record_;
};

class DamagedFilesTest : public ::testing::Test {
protected:
    /// Reads `bytes` as a file named "f" + `extension` under `key`; the reader's message, or
    /// an empty text after a successful read.
    QString readFailure(const QByteArray& bytes, const char* extension,
        const QString& key = QStringLiteral("FrmMis"))
    {
        const QString path = work.file(QStringLiteral("f") + QLatin1String(extension));
        writeBytes(path, bytes);
        const std::unique_ptr<EstimateReader> reader = readerFor(tables(), path);
        return reader->read(path, key) ? QString() : reader->errorString();
    }

    /// True when no row of the key is stored.
    bool nothingStored(const QString& key = QStringLiteral("FrmMis"))
    {
        const EstimateContent content = tables().load(key);
        return !content.hasHeader && content.lines.empty() && content.workItems.empty()
            && content.memo.isEmpty() && content.layoutRows.empty();
    }

    WorkTableStore& tables() { return work.tables(); }

    WorkFolder work;
};

TEST_F(DamagedFilesTest, AFileCutShortIsRefusedWithTheReadersMessageAndNoRows)
{
    for (const Generation& generation : kGenerations) {
        const QByteArray file = wellFormed(generation);
        const int size = generation.recordSize;
        ASSERT_GT(file.size(), 16 * size) << generation.extension;
        struct Cut {
            qsizetype bytes;
            const char* message; ///< expected in the reader's message
        };
        const Cut cuts[] = {
            {16 * size + size / 2, "途中で切れています"}, // in the middle of a record
            {file.size() - 1, "途中で切れています"}, // one byte short
            {2 * size, "見出し"}, // a whole record short of the header records
            {size, "見出し"},
        };
        for (const Cut& cut : cuts) {
            const QString message = readFailure(file.left(cut.bytes), generation.extension);
            EXPECT_TRUE(message.contains(QString::fromUtf8(cut.message)))
                << generation.extension << " " << cut.bytes << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("f") + generation.extension))
                << message.toStdString();
            EXPECT_TRUE(nothingStored()) << generation.extension << " " << cut.bytes;
        }
        // Less than one record is no estimate file at all, as an empty file is.
        for (qsizetype bytes : {qsizetype(0), qsizetype(size / 2)}) {
            const QString path = work.file(QStringLiteral("g") + generation.extension);
            writeBytes(path, file.left(bytes));
            EXPECT_EQ(readEstimateFile(tables(), path, "FrmMis").result, 1) << bytes;
            EXPECT_TRUE(nothingStored());
        }
        const QString key = QStringLiteral("FrmMis_") + QLatin1String(generation.extension + 1);
        EXPECT_EQ(readFailure(file, generation.extension, key), QString());
    }
}

// The undo command's snapshot is read as any estimate file: cut short, it is refused and the
// estimate keeps what it holds.
TEST_F(DamagedFilesTest, AnUndoSnapshotCutShortIsRefusedAndChangesNothing)
{
    tables().store(sampleEstimate({24, 4, 0, 0, 0, 0, 0}), "FrmMis", "f.qi6", true);
    SaveUndoSnapshot(tables(), "FrmMis", 1);
    const QString path = undoSnapshotPath(work.workPath(), 1);
    const QByteArray snapshot = readBytes(path);
    ASSERT_GT(snapshot.size(), 16 * v6::kRecordSize);
    // The estimate as the undo meets it: five lines where the snapshot holds 24.
    for (const char* table : {model::schema::kHeaderTable, model::schema::kLinesTable,
             model::schema::kWorkItemsTable, model::schema::kMemoTable})
        db::tablefiles::empty(work.workPath(), QString::fromLatin1(table));
    tables().store(sampleEstimate({5, 1, 0, 0, 0, 0, 0}), "FrmMis", "f.qi6", true);
    for (qsizetype cut : {snapshot.size() - 1, qsizetype(16 * v6::kRecordSize + 100),
             qsizetype(v6::kRecordSize)}) {
        writeBytes(path, snapshot.left(cut));
        try {
            RestoreUndoSnapshot(tables(), "FrmMis");
            ADD_FAILURE() << "a snapshot of " << cut << " bytes was restored";
        } catch (const EstimateFileError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("途中で切れています"))
                || error.message().contains(QStringLiteral("見出し")))
                << error.message().toStdString();
        }
        EXPECT_EQ(tables().load("FrmMis").lines.size(), 5u) << cut;
    }
}

// Result 1 says "not an estimate file": a file whose version word is 1 gets it and adds nothing,
// so no reader leaves rows under a key its caller takes to be empty.
TEST_F(DamagedFilesTest, AVersionWordOfOneReadsAsNoEstimateFileAndAddsNothing)
{
    for (const Generation& generation : kGenerations) {
        if (!generation.layout)
            continue;
        QByteArray file = wellFormed(generation);
        const qsizetype header3 = recordOf(file, generation.recordSize, 2);
        text::writeUInt16(file, header3 + generation.layout->versionOffset, 1);
        const QString path = work.file(QStringLiteral("v1") + generation.extension);
        writeBytes(path, file);
        EXPECT_EQ(readEstimateFile(tables(), path, "FrmMis").result, 1) << generation.extension;
        EXPECT_TRUE(nothingStored()) << generation.extension;
    }
}

// A picture's size field must be at least one byte, at most the picture limit and no more than
// its records carry; the message names the record and, for a picture too large, its line.
TEST_F(DamagedFilesTest, APictureOfABadSizeIsRefused)
{
    const QByteArray file = wellFormed(kGenerations[0]);
    const qsizetype picture = recordOf(file, v6::kRecordSize, 8);
    ASSERT_EQ(file.mid(picture + v6::kChunkTagOffset, 3), "jpg");
    const qsizetype line = picture - v6::kRecordSize;
    ASSERT_EQ(file[line], char(3));
    const QString lineName = QStringLiteral("工事項目 %1 の %2 行目")
                                 .arg(text::readInt16(file, line + 1))
                                 .arg(text::readInt16(file, line + 3));
    const qint64 record = picture / v6::kRecordSize + 1;
    const struct {
        qint32 claimed;
        QString message;
    } cases[] = {
        {5000, QStringLiteral("%1 ﾚｺｰﾄﾞ目の埋め込みﾃﾞｰﾀは 5000 ﾊﾞｲﾄ").arg(record)},
        {qint32(kMaxPictureBytes + 1),
            QStringLiteral("%1 ﾚｺｰﾄﾞ目の画像 (%2の明細) が大きすぎます").arg(record).arg(lineName)},
        {0x7FFFFFFF, QStringLiteral("大きすぎます: 2147483647 ﾊﾞｲﾄ")},
        {0,
            QStringLiteral("%1 ﾚｺｰﾄﾞ目の画像 (%2の明細) の大きさ 0 ﾊﾞｲﾄは正しくありません")
                .arg(record)
                .arg(lineName)},
        {-1, QStringLiteral("の明細) の大きさ -1 ﾊﾞｲﾄ")},
        {std::numeric_limits<qint32>::min(), QStringLiteral("の明細) の大きさ -2147483648 ﾊﾞｲﾄ")},
    };
    for (const auto& c : cases) {
        QByteArray damaged = file;
        text::writeInt32(damaged, picture + v6::kChunkSizeOffset, c.claimed);
        const QString message = readFailure(damaged, ".qi6");
        EXPECT_TRUE(message.contains(c.message)) << c.claimed << ": " << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("f.qi6"))) << message.toStdString();
        EXPECT_TRUE(nothingStored()) << c.claimed;
    }
}

// A repeated header, work item or line is a damaged file: the message names the record, never
// an internal table. A zero-filled tail reads as a second header record.
TEST_F(DamagedFilesTest, ARepeatedHeaderWorkItemOrLineIsRefusedNamingTheRecord)
{
    for (const Generation& generation : kGenerations) {
        if (!generation.layout)
            continue;
        const QByteArray file = wellFormed(generation);
        const int size = generation.recordSize;
        const qint64 next = file.size() / size + 1; // the record appended, from 1
        const qsizetype workItem = recordOf(file, size, 4);
        const qsizetype line = recordOf(file, size, 3);
        const struct {
            QByteArray tail;
            QString message;
        } cases[] = {
            {QByteArray(size, '\0'), QStringLiteral("%1 ﾚｺｰﾄﾞ目は2つ目の見出しﾚｺｰﾄﾞです").arg(next)},
            {file.mid(workItem, size), QStringLiteral("%1 ﾚｺｰﾄﾞ目の工事項目 0 は前のﾚｺｰﾄﾞにもあります").arg(next)},
            {file.mid(line, size),
                QStringLiteral("%1 ﾚｺｰﾄﾞ目の明細 (工事項目 %2 の %3 行目) は前のﾚｺｰﾄﾞにもあります")
                    .arg(next)
                    .arg(text::readInt16(file, line + 1))
                    .arg(text::readInt16(file, line + 3))},
        };
        for (const auto& c : cases) {
            const QString message = readFailure(file + c.tail, generation.extension);
            EXPECT_TRUE(message.startsWith(QStringLiteral("ﾌｧｲﾙ %1 を読めません: ﾌｧｲﾙが壊れています: ")
                                               .arg(work.file(QStringLiteral("f") + generation.extension))))
                << generation.extension << ": " << message.toStdString();
            EXPECT_TRUE(message.contains(c.message))
                << generation.extension << ": " << message.toStdString();
            EXPECT_TRUE(nothingStored()) << generation.extension;
        }
    }
    QByteArray dos = wellFormed(kGenerations[4]) + dosRecord(254, 5) + dosRecord(0, 1001);
    dos += dosRecord(255, 5);
    EXPECT_TRUE(readFailure(dos, ".qv4").contains(
        QStringLiteral("ﾌｧｲﾙが壊れています: %1 ﾚｺｰﾄﾞ目の工事項目 5 は前のﾚｺｰﾄﾞにもあります")
            .arg(dos.size() / 256)));
    EXPECT_TRUE(nothingStored());
}

TEST_F(DamagedFilesTest, AReportClaimingMoreThanItsRecordsCarryIsLeftOut)
{
    EstimateContent sample = sampleEstimate({4, 1, 0, 0, 0, 0, 2});
    sample.reports[0].data = QByteArray(1200, 'r');
    QByteArray file = GenerationEncoder(v6::generation6()).encode(sample);
    const qsizetype first = recordOf(file, v6::kRecordSize, 8);
    text::writeInt32(file, first + v6::kChunkSizeOffset, 0x7FFFFFFF);
    EstimateContent decoded;
    GenerationDecoder(v6::generation6()).decode(file, decoded);
    ASSERT_EQ(decoded.reports.size(), 1u);
    EXPECT_EQ(decoded.reports[0], sample.reports[1]);
}

TEST_F(DamagedFilesTest, AFileLargerThanAnyEstimateIsRefusedBeforeItIsRead)
{
    for (const Generation& generation : kGenerations) {
        const qint64 limit
            = generation.layout ? maxEstimateFileSize(*generation.layout) : maxDosFileSize();
        // The largest estimate: 999,000 lines with their records fit.
        EXPECT_GT(limit, qint64(999000) * generation.recordSize) << generation.extension;
        // A sparse file one record above the limit, starting like an estimate file.
        const QString path = work.file(QStringLiteral("huge") + generation.extension);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(wellFormed(generation).left(generation.recordSize));
        ASSERT_TRUE(file.resize((limit / generation.recordSize + 1) * generation.recordSize));
        file.close();
        const std::unique_ptr<EstimateReader> reader = readerFor(tables(), path);
        EXPECT_FALSE(reader->read(path, "FrmMis"));
        EXPECT_TRUE(reader->errorString().contains(QStringLiteral("大きすぎます")))
            << reader->errorString().toStdString();
        EXPECT_TRUE(nothingStored());
        QFile::remove(path);
    }
    EXPECT_LT(maxDosFileSize(), qint64(300) * 1024 * 1024);
}

// A DOS file numbers the lines of a work item itself: past 32,767 the line number leaves its
// field. The read stops there, a batch of rows later at most, not at the end of the file.
TEST_F(DamagedFilesTest, ARangeErrorEndsTheReadAtTheRecordThatBreaksIt)
{
    constexpr qint64 kRecords = 4 + 100000;
    GeneratedFile file(256, kRecords, [](qint64 n) {
        if (n < 3)
            return QByteArray(256, '\0');
        return n == 3 ? dosRecord(253) : dosRecord(0, 1001);
    });
    const std::unique_ptr<EstimateReader> reader = readerFor(tables(), "big.qv4");
    EXPECT_FALSE(reader->read(file, "FrmMis", "big.qv4"));
    EXPECT_TRUE(reader->errorString().contains(QString::fromLatin1(fld::fGyoNo)))
        << reader->errorString().toStdString();
    EXPECT_LT(file.pos(), (4 + 32768 + qint64(kSinkBatch) + 1000) * 256);
    EXPECT_TRUE(nothingStored());
}

/// What a decoder handed over.
struct Handed {
    std::size_t lines = 0;
    std::size_t largestBatch = 0;
    qint64 largestPictureBatch = 0; ///< the bytes of the pictures of one batch of lines
    std::size_t urls = 0;
    std::size_t workItems = 0;
    std::size_t largestWorkItemBatch = 0;
};

/// Counts what a decoder hands over.
class CountingSink : public EstimateSink {
public:
    void addLines(std::span<const Row> lines) override
    {
        handed_.lines += lines.size();
        handed_.largestBatch = std::max(handed_.largestBatch, lines.size());
        qint64 pictures = 0;
        for (const Row& line : lines)
            pictures += bytesOf(line.value(fld::fImage)).size();
        handed_.largestPictureBatch = std::max(handed_.largestPictureBatch, pictures);
    }
    void setLineUrl(qint64, qint64, const QString&) override { ++handed_.urls; }
    void addWorkItems(std::span<const Row> workItems) override
    {
        handed_.workItems += workItems.size();
        handed_.largestWorkItemBatch = std::max(handed_.largestWorkItemBatch, workItems.size());
    }
    void addLayoutSteps(std::span<const LayoutStep>) override { }

    const Handed& handed() const { return handed_; }

private:
    Handed handed_;
};

TEST_F(DamagedFilesTest, DecodersHandRowsOverInBatchesAsTheyRead)
{
    const EstimateContent sample = sampleEstimate({5000, 30, 3, 400, 100, 20, 1});
    QByteArray bytes = GenerationEncoder(v6::generation6()).encode(sample);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    CountingSink sink;
    EstimateContent rest;
    ASSERT_EQ(GenerationDecoder(v6::generation6()).decode(file, rest, &sink),
        GenerationDecoder::Status::Decoded);
    EXPECT_EQ(sink.handed().lines, 5000u);
    EXPECT_EQ(sink.handed().largestBatch, kSinkBatch);
    EXPECT_GT(sink.handed().urls, 0u); // URL texts of lines already handed over
    EXPECT_EQ(sink.handed().workItems, 30u);
    EXPECT_TRUE(rest.lines.empty());
    EXPECT_TRUE(rest.reports.empty()); // report files stay for the extraction
    EXPECT_EQ(rest.memo, sample.memo);
}

// Lines with large pictures go over before their pictures pass the picture limit, so a file
// of many pictures is read holding a bounded amount of them (here 40 MiB of pictures).
TEST_F(DamagedFilesTest, LinesWithPicturesGoOverInBatchesOfBoundedSize)
{
    constexpr qint64 kPicture = 4 << 20;
    constexpr qint64 kLines = 10;
    constexpr qint64 kSlices = (kPicture + v6::kChunkPayloadSize - 1) / v6::kChunkPayloadSize;
    const QByteArray head = wellFormed(kGenerations[0]).left(3 * v6::kRecordSize);
    const QByteArray line = wellFormed(kGenerations[0]).mid(
        recordOf(wellFormed(kGenerations[0]), v6::kRecordSize, 3), v6::kRecordSize);
    GeneratedFile file(v6::kRecordSize, 3 + kLines * (1 + kSlices), [&](qint64 n) {
        if (n < 3)
            return head.mid(n * v6::kRecordSize, v6::kRecordSize);
        const qint64 slice = (n - 3) % (1 + kSlices);
        QByteArray record = line;
        if (slice == 0) {
            text::writeInt16(record, 3, std::int16_t(1 + (n - 3) / (1 + kSlices)));
            return record;
        }
        record.fill('\x5A');
        record[0] = char(8);
        text::writeTextBytes(record, v6::kChunkTagOffset, v6::kChunkTagWidth, "jpg");
        text::writeInt32(record, v6::kChunkSizeOffset, std::int32_t(kPicture));
        return record;
    });
    CountingSink sink;
    EstimateContent rest;
    ASSERT_EQ(GenerationDecoder(v6::generation6()).decode(file, rest, &sink),
        GenerationDecoder::Status::Decoded);
    EXPECT_EQ(sink.handed().lines, std::size_t(kLines));
    EXPECT_LE(sink.handed().largestPictureBatch, kMaxPictureBytes + kPicture);
}

// Writing streams the same way: a chunk handed to the file ends once its records pass a
// megabyte, so a chunk holds at most one picture more, not the pictures of 1,024 lines.
TEST_F(DamagedFilesTest, WritersHandPicturesToTheFileAChunkAtATime)
{
    constexpr qsizetype kPicture = 4 << 20;
    EstimateContent content = sampleEstimate({10, 1, 0, 0, 0, 0, 0});
    for (Row& line : content.lines)
        line.set(fld::fImage, QByteArray(kPicture, 'p'));
    RowSpanSource lines(content.lines);
    RowSpanSource workItems(content.workItems);
    RowSpanSource layoutRows(content.layoutRows);
    qsizetype largest = 0;
    qsizetype total = 0;
    GenerationEncoder(v6::generation6()).encode(content, {lines, workItems, layoutRows},
        [&](QByteArrayView chunk) {
            largest = std::max(largest, chunk.size());
            total += chunk.size();
        });
    const qsizetype pictureRecords
        = (kPicture + v6::kChunkPayloadSize - 1) / v6::kChunkPayloadSize * v6::kRecordSize;
    EXPECT_GT(total, 10 * pictureRecords);
    EXPECT_LE(largest, (1 << 20) + pictureRecords + 2 * v6::kRecordSize);
}

// A DOS file's work items wait for the lines that give their totals in a few bytes each and
// go over in batches, as lines do.
TEST_F(DamagedFilesTest, DosWorkItemsGoOverInBatches)
{
    constexpr int kWorkItems = 5000;
    GeneratedFile file(256, 3 + 2 * kWorkItems, [](qint64 n) {
        if (n < 3)
            return QByteArray(256, '\0');
        const int item = int(n - 3) / 2;
        return (n - 3) % 2 == 0 ? dosRecord(254, item) : dosRecord(0, 1001);
    });
    CountingSink sink;
    EstimateContent rest;
    ASSERT_EQ(DosDecoder().decode(file, rest, &sink), DosDecoder::Status::Decoded);
    EXPECT_EQ(sink.handed().workItems, std::size_t(kWorkItems));
    EXPECT_EQ(sink.handed().largestWorkItemBatch, kSinkBatch);
    EXPECT_TRUE(rest.workItems.empty());
}

TEST_F(DamagedFilesTest, EveryByteOfEveryTextFieldSurvivesReadingAndWriting)
{
    QByteArray file = wellFormed(kGenerations[0]);
    const qsizetype header = recordOf(file, v6::kRecordSize, 0);
    const qsizetype line = recordOf(file, v6::kRecordSize, 3, 1);
    // Bytes that are no CP932 text: a lone 0x80, invalid bytes, a lead byte without its trail
    // byte, a lead byte cut off at the end of a full field, and a code CP932 writes otherwise.
    text::writeTextBytes(file, header + 35, 64, QByteArray("\x80Name\xFD\xFF"));
    text::writeTextBytes(file, line + 76, 80, QByteArray("\x8C\x0A\xED\x40x"));
    text::writeTextBytes(file, line + 12, 64, QByteArray(63, 'A') + '\x8C');
    const QString path = work.file("odd.qi6");
    writeBytes(path, file);
    readEstimateFile(tables(), path, "FrmMis");
    EXPECT_EQ(textOf(tables().load("FrmMis").header.value(fld::fTei1)),
        QStringLiteral("\u2880Name\u28FD\u28FF"));
    rova::test::writeEstimateFile(
        tables(), work.file("back.qi6"), "FrmMis", {work.reportPath(), {true, 2}, {}});
    QByteArray back = readBytes(work.file("back.qi6"));
    // The report files come back only from the report folder; compare the rest.
    const qsizetype reports = recordOf(file, v6::kRecordSize, 8, 2);
    EXPECT_EQ(back.left(reports), file.left(reports));
}

} // namespace
} // namespace rova::formats::test
