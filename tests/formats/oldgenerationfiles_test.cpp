/*
 * Drives the generation readers and writers through real files in a WorkFolder. The fixture
 * encodes an estimate to a file, reads it into the work tables under a key, and writes that key
 * back out. readAs and writeAs turn a false return into EstimateFileError, so a test can use
 * EXPECT_THROW. The tests check byte-identical round trips through the tables, skipped grid
 * layouts, and refusal of truncated or damaged files without leaving rows. They also check DOS
 * header requirements, missing files and keys, and writer choice by extension in any letter case.
 */
#include "model/schema/fieldnames.h"
#include "support/estimatefileio.h"
#include "support/worktables.h"

#include "formats/estimatefileerror.h"
#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/generationreader.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutold.h"
#include "formats/sampleestimate.h"
#include "platform/text/fields.h"

#include <QFile>

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

using rova::test::ReadEstimate;
using rova::test::readEstimateFile;

/// One older generation as the tests drive it.
struct Generation {
    const GenerationLayout& layout;
    const char* extension;
};

// Each older generation with the extension its files carry; most tests loop over all three.
const Generation kGenerations[] = {
    {old::generation5(), ".qi5"},
    {old::generation4(), ".qi4"},
    {old::generation3(), ".qi3"},
};

// A detail column of width 64 with fRead 0, added for the generations that keep detail columns.
Row column(const char* name)
{
    Row row = newLayoutRow();
    row.set(fld::fFldName, QString::fromLatin1(name));
    row.set(fld::fWidth, qint64(64));
    row.set(fld::fRead, qint64(0));
    return row;
}

/// A sample estimate with a detail grid for the generations that store one.
EstimateContent sample(const SampleEstimateSize& size = {8, 3, 2, 3, 700, 20, 2})
{
    // sampleEstimate builds the lines, work items and other parts from size, and the seven detail
    // columns are appended after it.
    EstimateContent content = sampleEstimate(size);
    for (const char* name :
        {fld::fHinCD, fld::fMei, fld::fMSu, fld::fTani, fld::fMTan, fld::fKin, fld::fBikou})
        content.detailColumns.push_back(column(name));
    return content;
}

class OldGenerationFilesTest : public ::testing::Test {
protected:
    /// Encodes `content` as a file of `generation`, returning its path.
    QString fileOf(const Generation& generation, const EstimateContent& content,
        const QString& name = QStringLiteral("source"))
    {
        // The file lives in the work folder, and its extension matches the generation under test.
        const QString path = work.file(name + generation.extension);
        writeBytes(path, GenerationEncoder(generation.layout).encode(content));
        return path;
    }

    /// Reads `path` under `key` with the generation's reader; throws EstimateFileError.
    ReadEstimate readAs(const Generation& generation, const QString& path, const QString& key,
        GridLayoutRows layouts = GridLayoutRows::Stored)
    {
        // The reader stores the estimate in the work tables under key. Its result, view state and
        // detail columns are returned for the test to check.
        GenerationReader reader(tables(), generation.layout);
        if (!reader.read(path, key, layouts))
            throw EstimateFileError(reader.errorString());
        return {reader.result(), reader.viewState(), reader.detailColumns()};
    }

    /// Writes `key` to `path` with the generation's writer; throws EstimateFileError.
    void writeAs(const Generation& generation, const QString& path, const QString& key,
        const EstimateWriteOptions& options)
    {
        GenerationWriter writer(tables(), generation.layout, options);
        if (!writer.write(path, key))
            throw EstimateFileError(writer.errorString());
    }

    // Puts each embedded report's bytes in the report folder, the same folder options() passes to
    // the writer, before a file is written back.
    void addReportFiles(const EstimateContent& content)
    {
        for (const EmbeddedReport& report : content.reports)
            writeBytes(work.reportPath() + "/" + report.name, report.data);
    }

    // Writer options made of the report folder and the detail columns to write. Tests pass the
    // columns a read returned, which the detail-grid generations need to reproduce their grid.
    EstimateWriteOptions options(std::vector<Row> columns = {})
    {
        return {work.reportPath(), {}, std::move(columns)};
    }

    WorkTableStore& tables() { return work.tables(); }

    WorkFolder work;
};

// For each generation, the result equals the file version. Detail columns come back only when the
// grid is DetailColumns. The stored header's fPass holds the source path, and writing the key back
// must give the source bytes.
TEST_F(OldGenerationFilesTest, ReadWriteReproducesTheFile)
{
    const EstimateContent content = sample();
    addReportFiles(content);
    for (const Generation& generation : kGenerations) {
        const QString key = QStringLiteral("FrmMis_%1").arg(generation.layout.generation);
        const QString source = fileOf(generation, content);
        const ReadEstimate read = readAs(generation, source, key);
        EXPECT_EQ(read.result, generation.layout.fileVersion);
        const bool detailGrid = generation.layout.grid == GridRecords::DetailColumns;
        EXPECT_EQ(read.detailColumns.size(), detailGrid ? content.detailColumns.size() : 0u);
        EXPECT_EQ(tables().load(key).header.value(fld::fPass), FieldValue(source));

        const QString copy = work.file(QStringLiteral("copy") + generation.extension);
        writeAs(generation, copy, key, options(read.detailColumns));
        EXPECT_EQ(readBytes(copy), readBytes(source)) << generation.extension;
    }
}

// With GridLayoutRows::Skipped, no generation returns detail columns or stores layout rows under
// the key.
TEST_F(OldGenerationFilesTest, ReadsThatSkipGridLayoutsTakeNone)
{
    const EstimateContent content = sample();
    for (const Generation& generation : kGenerations) {
        const QString key = QStringLiteral("zzz%1").arg(generation.layout.generation);
        const ReadEstimate read
            = readAs(generation, fileOf(generation, content), key, GridLayoutRows::Skipped);
        EXPECT_TRUE(read.detailColumns.empty());
        EXPECT_TRUE(tables().load(key).layoutRows.empty());
    }
}

// One byte short of a record is not an estimate: the result is 1 and nothing is stored. A whole
// file plus a partial record of size − 1 bytes throws and leaves nothing under its key.
TEST_F(OldGenerationFilesTest, ShortFilesAddNothingAndTrailingPartsAreRefused)
{
    const EstimateContent content = sample({2, 1, 0, 0, 0, 0, 0});
    for (const Generation& generation : kGenerations) {
        const int size = generation.layout.recordSize;
        const QString name = work.file(QStringLiteral("short") + generation.extension);
        writeBytes(name, QByteArray(size - 1, '\0'));
        EXPECT_EQ(readAs(generation, name, "FrmMis").result, 1);
        EXPECT_FALSE(tables().hasEstimate("FrmMis"));

        // A trailing partial record: the file is damaged and refused.
        QByteArray bytes = readBytes(fileOf(generation, content));
        bytes.append(QByteArray(size - 1, '\x03'));
        writeBytes(name, bytes);
        const QString key = QStringLiteral("FrmMis_%1").arg(generation.layout.generation);
        EXPECT_THROW(readAs(generation, name, key), EstimateFileError);
        EXPECT_FALSE(tables().hasEstimate(key));
    }
}

// Appending a copy of the first record gives a second header record, which is refused without
// storing rows. Then a good read fills the key, and a second read into that key throws while the
// three stored lines stay.
TEST_F(OldGenerationFilesTest, AFailedReadLeavesNoRowsAndAnOccupiedKeyStays)
{
    for (const Generation& generation : kGenerations) {
        const QString key = QStringLiteral("FrmMis_%1").arg(generation.layout.generation);
        const QString source = fileOf(generation, sample({3, 1, 0, 0, 0, 0, 0}));
        QByteArray bytes = readBytes(source);
        bytes.append(bytes.left(generation.layout.recordSize)); // a second header record
        const QString broken = work.file(QStringLiteral("broken") + generation.extension);
        writeBytes(broken, bytes);
        EXPECT_THROW(readAs(generation, broken, key), EstimateFileError);
        EXPECT_FALSE(tables().hasEstimate(key));

        readAs(generation, source, key);
        EXPECT_THROW(readAs(generation, source, key), EstimateFileError);
        EXPECT_EQ(tables().load(key).lines.size(), 3u);
    }
}

// The sizes show DOS records of 256 bytes here. A file of 255 bytes gives result 1 and stores
// nothing, while 512, 767 and 1023 bytes throw. Exactly three zero-filled records read with result
// 0, a header, no work items and fPass set to the path.
TEST_F(OldGenerationFilesTest, DosFilesNeedTheirHeaderRecords)
{
    const QString path = work.file("old.QV4");
    writeBytes(path, QByteArray(255, '\0'));
    EXPECT_EQ(readEstimateFile(tables(), path, "FrmMis").result, 1);
    EXPECT_FALSE(tables().hasEstimate("FrmMis"));

    // Cut before the third header record or in the middle of a record: refused.
    for (int size : {2 * 256, 3 * 256 - 1, 3 * 256 + 255}) {
        writeBytes(path, QByteArray(size, '\0'));
        EXPECT_THROW(readEstimateFile(tables(), path, "FrmMis"), EstimateFileError) << size;
        EXPECT_FALSE(tables().hasEstimate("FrmMis"));
    }

    writeBytes(path, QByteArray(3 * 256, '\0'));
    EXPECT_EQ(readEstimateFile(tables(), path, "FrmMis").result, 0);
    const EstimateContent read = tables().load("FrmMis");
    EXPECT_TRUE(read.hasHeader);
    EXPECT_TRUE(read.workItems.empty());
    EXPECT_EQ(read.header.value(fld::fPass), FieldValue(path));
}

// Reading a missing file throws, and so does writing a key never read, which also leaves no output
// file behind.
TEST_F(OldGenerationFilesTest, MissingFilesAndKeysFail)
{
    EXPECT_THROW(readAs(kGenerations[0], work.file("none.qi5"), "FrmMis"), EstimateFileError);
    EXPECT_THROW(
        writeAs(kGenerations[1], work.file("out.qi4"), "FrmMis", options()), EstimateFileError);
    EXPECT_FALSE(QFile::exists(work.file("out.qi4")));
}

// The estimate read under FrmMis is written through the writer writerFor picks from the extension,
// then read back. The version follows the extension in any case: QI6 gives 600, Qi5 500, QI4 400,
// and qI3 and ROV 300.
TEST_F(OldGenerationFilesTest, FormatsFollowTheExtensionInAnyCase)
{
    const EstimateContent content = sample({2, 1, 0, 0, 50, 0, 0});
    readAs(kGenerations[0], fileOf(kGenerations[0], content), "FrmMis");
    struct Case {
        const char* name;
        int version;
    };
    const Case cases[] = {
        {"a.QI6", 600},
        {"a.Qi5", 500},
        {"a.QI4", 400},
        {"a.qI3", 300},
        {"a.ROV", 300},
    };
    for (const Case& c : cases) {
        const QString path = work.file(c.name);
        // writerFor returns a null pointer when it has no writer for the name, as the last three
        // checks show for .txt, a bare name and .qv4.
        const std::unique_ptr<EstimateWriter> writer = writerFor(tables(), path, options());
        ASSERT_TRUE(writer) << c.name;
        EXPECT_TRUE(writer->write(path, "FrmMis")) << c.name;
        const ReadEstimate read = readEstimateFile(tables(), path, c.name);
        EXPECT_EQ(read.result, c.version) << c.name;
    }
    EXPECT_FALSE(writerFor(tables(), "a.txt", {}));
    EXPECT_FALSE(writerFor(tables(), "qi5", {}));
    EXPECT_FALSE(writerFor(tables(), "a.qv4", {}));
}

} // namespace
} // namespace rova::formats::test
