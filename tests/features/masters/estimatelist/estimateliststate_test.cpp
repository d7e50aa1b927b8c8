/*
 * Checks the saved state of the estimate list and its folder log. WriteEstimateListState stores an
 * EstimateListState as the 52-byte Q8HYO.dat, and ReadEstimateListState gives it back.
 * EstimateListStateRecord and EstimateListStateOf convert between state and record without a file.
 * The folder list goes to pathlog.dat, one line per folder.
 */
#include "features/masters/estimatelist/estimateliststate.h"
#include "support/filebytes.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace rova::masters;
using rova::test::TempDir;

namespace {

// Sets each field the round trip compares; the widths run from 40 to 50 over the 11 columns.
EstimateListState savedState()
{
    EstimateListState state;
    state.sortColumn = 3;
    state.sortFlag = true;
    for (int i = 0; i < 11; ++i)
        state.widths[std::size_t(i)] = 40 + i;
    state.filter = {.orderState = 2, .kind = 1, .dateFrom = 20050401, .dateTo = 20050430,
        .customerCode = 12, .personCode = 3, .ownCompanyCode = 1,
        .generations = generationList(true, true), .active = true};
    state.subFolders = false;
    return state;
}

TEST(EstimateListStateFile, RoundTripsItsFiftyTwoBytes)
{
    TempDir dir;
    const EstimateListState state = savedState();
    WriteEstimateListState(dir.path(), state);
    const QByteArray bytes = rova::test::readFile(dir.file(QStringLiteral("Q8HYO.dat")));
    ASSERT_EQ(bytes.size(), 52);
    EXPECT_EQ(bytes.at(4), 1); // the direction flag is written
    // Offsets 46 to 48 are checked against the values this saved state writes there.
    EXPECT_EQ(bytes.at(46), 1);
    EXPECT_EQ(bytes.at(47), 1);
    EXPECT_EQ(bytes.at(48), 0);

    const std::optional<EstimateListState> read = ReadEstimateListState(dir.path());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->sortColumn, 3);
    EXPECT_FALSE(read->sortFlag); // but never read back
    EXPECT_EQ(read->widths, state.widths);
    // The filter comes back equal, its active flag included.
    EXPECT_EQ(read->filter, state.filter);
    EXPECT_FALSE(read->subFolders);
}

TEST(EstimateListStateFile, FilterIsActiveWithAValueOrAGenerationLeftOut)
{
    struct Case {
        bool current, older;
        int kind;
        bool active;
        QString generations;
    };
    // The active flag is worked out on reading. Kind 0 with both generations is the only case with
    // no value set and no generation left out, so it is the only one that reads inactive. The
    // current generation gives .qi6 and the older one the other five suffixes.
    const Case cases[] = {
        {true, true, 0, false, QStringLiteral(".qi6.rov.qia.qi3.qi4.qi5")},
        {true, true, 2, true, QStringLiteral(".qi6.rov.qia.qi3.qi4.qi5")},
        {false, true, 0, true, QStringLiteral(".rov.qia.qi3.qi4.qi5")},
        {true, false, 0, true, QStringLiteral(".qi6")},
        {false, false, 0, true, QString()},
    };
    for (const Case& c : cases) {
        EstimateListState state;
        state.filter.kind = c.kind;
        state.filter.generations = generationList(c.current, c.older);
        const std::optional<EstimateListState> read
            = EstimateListStateOf(EstimateListStateRecord(state));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->filter.active, c.active) << c.current << c.older << c.kind;
        EXPECT_EQ(read->filter.generations, c.generations);
    }
}

TEST(EstimateListStateFile, MissingOrShortFilesGiveNoState)
{
    TempDir dir;
    EXPECT_FALSE(ReadEstimateListState(dir.path()));
    // One byte short of the 52 the file needs.
    rova::test::writeFile(dir.file(QStringLiteral("Q8HYO.dat")), QByteArray(51, '\0'));
    EXPECT_FALSE(ReadEstimateListState(dir.path()));
}

TEST(EstimateListFolderLog, OneFolderALineNewestFirst)
{
    TempDir dir;
    EXPECT_FALSE(HasEstimateListFolders(dir.path()));
    EXPECT_TRUE(ReadEstimateListFolders(dir.path()).isEmpty());
    const QStringList folders{QStringLiteral("/data/見積"), QStringLiteral("/data/old")};
    WriteEstimateListFolders(dir.path(), folders);
    // Each folder ends with CR LF, so two folders give two.
    EXPECT_EQ(rova::test::readFile(dir.file(QStringLiteral("pathlog.dat"))).count("\r\n"), 2);
    EXPECT_EQ(ReadEstimateListFolders(dir.path()), folders);
}

} // namespace
