#include "model/schema/fieldnames.h"
#include "support/worktables.h"

#include "formats/readaheadrows.h"
#include "formats/recordcodec.h"
#include "formats/sampleestimate.h"
#include "model/picturelimit.h"

#include <gtest/gtest.h>

namespace rova::formats::test {
namespace {

std::pair<qint64, qint64> lineKey(const Row& line)
{
    return {integerOf(line.value(fld::fKouNo)), integerOf(line.value(fld::fGyoNo))};
}

// The lines of a key come from a worker thread in batches: all of them, in key order, with
// their values, and only those of the key.
TEST(ReadAheadRows, HandOutEveryLineOfTheKeyInOrder)
{
    WorkFolder work;
    const EstimateContent sample = sampleEstimate({700, 7, 3, 2, 0, 0, 0});
    work.tables().store(sample, "FrmMis", {}, false);
    work.tables().store(sampleEstimate({5, 1, 0, 0, 0, 0, 0}), "FrmMis_1", {}, false);
    const EstimateContent stored = work.tables().load("FrmMis");

    const std::unique_ptr<RowSource> lines = work.tables().lineRows("FrmMis");
    std::size_t count = 0;
    while (const Row* line = lines->next()) {
        ASSERT_LT(count, stored.lines.size());
        EXPECT_EQ(*line, stored.lines[count]) << "line " << count;
        ++count;
    }
    EXPECT_EQ(count, stored.lines.size());
    EXPECT_EQ(lines->next(), nullptr);
    EXPECT_TRUE(std::is_sorted(stored.lines.begin(), stored.lines.end(),
        [](const Row& a, const Row& b) { return lineKey(a) < lineKey(b); }));

    EXPECT_EQ(work.tables().lineRows("none")->next(), nullptr);
}

TEST(ReadAheadRows, StoppingEarlyEndsTheWorkerAndFreesTheTable)
{
    WorkFolder work;
    work.tables().store(sampleEstimate({900, 3, 0, 0, 0, 0, 0}), "FrmMis", {}, false);
    for (int taken : {0, 1, 300}) {
        const std::unique_ptr<RowSource> lines = work.tables().lineRows("FrmMis");
        for (int i = 0; i < taken; ++i)
            ASSERT_NE(lines->next(), nullptr);
    }
    // The table is usable at once: the worker ended with its source.
    work.tables().store(sampleEstimate({2, 1, 0, 0, 0, 0, 0}), "FrmMis_1", {}, false);
    EXPECT_EQ(work.tables().load("FrmMis_1").lines.size(), 2u);
}

// A batch read ahead ends once its pictures take a share of the picture limit: the lines read
// ahead of their user hold about one limit of pictures, never every picture of the estimate.
TEST(ReadAheadRows, PicturesBoundTheRowsReadAhead)
{
    WorkFolder work;
    EstimateContent sample = sampleEstimate({64, 1, 0, 0, 0, 0, 0});
    for (Row& line : sample.lines)
        line.set(fld::fImage, QByteArray(1 << 20, 'p'));
    work.tables().store(sample, "FrmMis", {}, false);
    const std::unique_ptr<RowSource> source = work.tables().lineRows("FrmMis");
    auto& lines = dynamic_cast<ReadAheadRows&>(*source);
    ASSERT_NE(lines.next(), nullptr);
    const std::size_t ahead = lines.rowsAhead();
    EXPECT_GT(ahead, 0u);
    EXPECT_LE(qint64(ahead) << 20, model::kMaxPictureBytes + 4 * (1 << 20));
    std::size_t rest = 0;
    while (const Row* line = lines.next()) {
        EXPECT_EQ(bytesOf(line->value(fld::fImage)).size(), 1 << 20);
        ++rest;
    }
    EXPECT_EQ(rest, 63u);
}

} // namespace
} // namespace rova::formats::test
