#include "model/schema/fieldnames.h"
#include "support/worktables.h"

#include "formats/recordcodec.h"
#include "formats/sampleestimate.h"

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

} // namespace
} // namespace rova::formats::test
