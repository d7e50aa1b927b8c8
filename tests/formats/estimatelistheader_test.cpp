/*
 * Each test writes a listed estimate with the test helpers and reads it back with
 * EstimateListHeaderReader. Cases cover each file generation by extension, files too short or of
 * another kind, and a file that cannot be opened. The reader returns an empty optional for files
 * it does not list and throws EstimateFileError for one it cannot open.
 */
#include "support/filebytes.h"
#include "formats/estimatefileerror.h"
#include "formats/estimatelistheader.h"
#include "support/listestimatefiles.h"
#include "platform/text/cp932.h"
#include "platform/text/daycount.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace rova::formats;
using rova::test::ListedEstimate;
using rova::test::TempDir;
using rova::test::writeListedEstimate;

namespace {

// One generation of list file: the extension that selects it, the generation the reader should
// report, and whether the created and modified day counts survive.
struct GenerationCase {
    const char* fileName;
    int generation;
    int recordSize;
    bool keepsDates;
};

class ListHeaderOfEveryGeneration : public testing::TestWithParam<GenerationCase> {};

TEST_P(ListHeaderOfEveryGeneration, ReadsTheFieldsTheListShows)
{
    const GenerationCase& c = GetParam();
    TempDir dir;
    ListedEstimate values;
    // Set explicitly so the day counts can be compared; generations that do not keep them must
    // read back 0.
    values.created = rova::text::toDayCount(QDate(2006, 1, 2));
    values.modified = rova::text::toDayCount(QDate(2006, 2, 3));
    const QString path = dir.file(QString::fromLatin1(c.fileName));
    writeListedEstimate(path, values);

    // The construction name lies at offset 177 of the first record in every generation.
    const QByteArray bytes = rova::test::readFile(path);
    EXPECT_EQ(bytes.mid(177, 8), rova::text::toCp932(values.constructionName).left(8));

    const std::optional<EstimateListHeader> header = EstimateListHeaderReader().read(path);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->generation, c.generation);
    EXPECT_EQ(header->estimateNo, values.estimateNo);
    EXPECT_EQ(header->constructionName, values.constructionName);
    EXPECT_EQ(header->submitTo1, values.submitTo1);
    EXPECT_EQ(header->submitTo2, values.submitTo2);
    EXPECT_EQ(header->personName, values.personName);
    EXPECT_EQ(header->submissionDate(), 20050401);
    EXPECT_EQ(header->eraOffset, 1988);
    // Packs the created date as yyyymmdd, e.g. year 2004, month 5, day 6 gives 20040506.
    EXPECT_EQ(header->createdYear * 10000 + header->createdMonth * 100 + header->createdDay,
        20040506);
    EXPECT_EQ(header->customerCode, 12);
    EXPECT_EQ(header->personCode, 3);
    EXPECT_EQ(header->ownCompanyCode, 1);
    EXPECT_EQ(header->kind, 1);
    EXPECT_EQ(header->orderState, 2);
    EXPECT_EQ(header->created, c.keepsDates ? values.created : 0);
    EXPECT_EQ(header->modified, c.keepsDates ? values.modified : 0);
}

INSTANTIATE_TEST_SUITE_P(Generations, ListHeaderOfEveryGeneration,
    testing::Values(GenerationCase{"a.qi6", 6, 788, true}, GenerationCase{"b.qi5", 5, 586, true},
        GenerationCase{"c.qi4", 4, 586, false}, GenerationCase{"d.qi3", 3, 346, false},
        GenerationCase{"e.QIA", 3, 346, false}, GenerationCase{"f.rov", 3, 346, false}));

TEST(ListHeader, FilesWithoutTwoRecordsOrOfAnotherKindAreNotListed)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("x.qi6"));
    writeListedEstimate(path);
    const QByteArray whole = rova::test::readFile(path);
    const EstimateListHeaderReader reader;

    // The reader needs two whole 788-byte records: one record, 1575 bytes or nothing are refused,
    // and so is a changed first (kind) byte, while exactly 1576 bytes are listed.
    rova::test::writeFile(path, whole.left(788)); // the first record only
    EXPECT_FALSE(reader.read(path));
    rova::test::writeFile(path, whole.left(2 * 788 - 1));
    EXPECT_FALSE(reader.read(path));
    rova::test::writeFile(path, QByteArray());
    EXPECT_FALSE(reader.read(path));
    QByteArray otherKind = whole;
    otherKind[0] = 1;
    rova::test::writeFile(path, otherKind);
    EXPECT_FALSE(reader.read(path));
    rova::test::writeFile(path, whole.left(2 * 788));
    EXPECT_TRUE(reader.read(path));
}

TEST(ListHeader, AFileThatCannotBeOpenedIsAnError)
{
    TempDir dir;
    // Unlike a short file, which is merely not listed, an unopenable path is an exception.
    EXPECT_THROW(EstimateListHeaderReader().read(dir.file(QStringLiteral("missing.qi6"))),
        EstimateFileError);
}

} // namespace
