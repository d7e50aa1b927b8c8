/*
 * Tests how Table cursors move, read and write rows through the DbTest fixture. openTable gives a
 * cursor, and addLine seeds rows under the three-part default key. Cursors opened on the same
 * table share posted rows. Each cursor keeps its own unposted edit and refreshes what it shows
 * only when it moves. The tests cover: posting before a move, range, index switch or close; where
 * a delete leaves the cursor; ranges bound to the current index; nearest and partial lookups;
 * bookmarks; filters; and RowView looking at another row without moving.
 */
#include "dbfixture.h"
#include "model/schema/fieldnames.h"

namespace rova::db::test {
namespace {

using Lines = std::vector<int>;

TEST_F(DbTest, AnUnpostedBufferIsPrivateAndAPostIsSeenAtTheNextMove)
{
    auto a = openTable();
    auto b = openTable();
    addLine(*a, "A", 0, 1, "1001", "old");
    addLine(*a, "A", 0, 2, "1002", "two");
    b->first();
    a->first();
    a->edit();
    a->field(fld::fMei).setAsString("new");
    EXPECT_EQ(a->field(fld::fMei).asString(), "new");
    // The edit lives only in a's buffer until post, so b still reads the stored value.
    EXPECT_EQ(b->field(fld::fMei).asString(), "old");
    a->post();
    // b does not see the post until it moves, and first() is that move.
    b->first();
    EXPECT_EQ(b->field(fld::fMei).asString(), "new");

    addLine(*a, "A", 0, 3); // b is on line 1: the new row shows when it walks on
    b->next();
    b->next();
    EXPECT_FALSE(b->eof());
    EXPECT_EQ(b->field(fld::fGyoNo).asInteger(), 3);
    EXPECT_EQ(b->recordCount(), 3);
}

TEST_F(DbTest, MovingRangingReindexingOrClosingPostsTheEditFirst)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1);
    addLine(*t, "A", 0, 2);
    auto check = openTable();
    auto editFirstLine = [&](const QString& name) {
        t->first();
        t->edit();
        t->field(fld::fMei).setAsString(name);
    };
    auto postedName = [&] {
        check->findKey({"A", 0, 1});
        return check->field(fld::fMei).asString();
    };
    editFirstLine("moved");
    t->next();
    EXPECT_EQ(postedName(), "moved");
    editFirstLine("ranged");
    t->setRange({"A"}, {"A"});
    EXPECT_EQ(postedName(), "ranged");
    editFirstLine("indexed");
    t->setIndexName("IX2");
    EXPECT_EQ(postedName(), "indexed");
    editFirstLine("closed");
    t->close();
    EXPECT_EQ(postedName(), "closed");
}

TEST_F(DbTest, DeleteMovesToTheNextRow)
{
    auto t = openTable();
    for (int gyo = 1; gyo <= 4; ++gyo)
        addLine(*t, "A", 0, gyo);
    t->findKey({"A", 0, 2});
    t->deleteRecord();
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 3);
    // A walk that deletes some rows sees every row once.
    Lines seen;
    // The loop only calls next() on a kept row, because deleteRecord already moves on. Rows 1,3,4:
    // delete 1 moves to 3, keep 3 moves to 4, delete 4 (the last row) falls back to 3, which is
    // seen again, then next reaches eof.
    for (t->first(); !t->eof();) {
        seen.push_back(t->field(fld::fGyoNo).asInteger());
        if (t->field(fld::fGyoNo).asInteger() != 3)
            t->deleteRecord();
        else
            t->next();
    }
    EXPECT_EQ(seen, (Lines{1, 3, 4, 3}));
    EXPECT_EQ(lineNumbers(*t), (Lines{3}));
    t->deleteRecord();
    EXPECT_TRUE(t->eof());
    // Deleting on an empty table throws.
    EXPECT_THROW(t->deleteRecord(), DatabaseError);
}

TEST_F(DbTest, ARowDeletedThroughAnotherCursorIsNotSkipped)
{
    auto a = openTable();
    auto b = openTable();
    for (int gyo = 1; gyo <= 3; ++gyo)
        addLine(*a, "A", 0, gyo);
    b->findKey({"A", 0, 2});
    b->recNo();
    a->findKey({"A", 0, 2});
    a->deleteRecord();
    b->next(); // the row after the deleted one
    EXPECT_EQ(b->field(fld::fGyoNo).asInteger(), 3);
}

TEST_F(DbTest, RenumberingKeysWhileWalkingKeepsTheWalk)
{
    auto t = openTable();
    for (int gyo : {2, 5, 9})
        addLine(*t, "A", 1, gyo);
    addLine(*t, "A", 2, 1);
    t->setRange({"A", 1}, {"A", 1});
    int n = 0;
    // Renumbering 2,5,9 to 1,2,3 moves each key below the rows not yet visited, so the walk
    // neither revisits nor loses a row; the range keeps out the fKouNo 2 row.
    for (t->first(); !t->eof(); t->next()) {
        t->edit();
        t->field(fld::fGyoNo).setAsInteger(++n);
        t->post();
    }
    EXPECT_EQ(lineNumbers(*t), (Lines{1, 2, 3}));
    // From the last line backwards, every line moves down by one.
    for (t->last(); !t->bof(); t->prior()) {
        t->edit();
        t->field(fld::fGyoNo).setAsInteger(t->field(fld::fGyoNo).asInteger() + 1);
        t->post();
    }
    EXPECT_EQ(lineNumbers(*t), (Lines{2, 3, 4}));
}

TEST_F(DbTest, RangesFollowTheCurrentIndex)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1, "1002");
    addLine(*t, "A", 0, 2, "1001");
    addLine(*t, "A", 1, 1, "1001");
    addLine(*t, "B", 0, 1, "1001");
    t->setRange({"A", 0}, {"A", 0});
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_EQ(lineNumbers(*t), (Lines{1, 2}));
    // The bounds span two fKouNo values and take in (A,0,2) and (A,1,1), hence 2 rows.
    t->setRange({"A", 0, 2}, {"A", 1, 1}); // across work items
    EXPECT_EQ(t->recordCount(), 2);

    // Under IX2 the key is {fMisNo, fHinCD}, so the next range holds the two rows with code 1001.
    t->setIndexName("IX2"); // switching the index drops the range
    EXPECT_FALSE(t->rangeActive());
    EXPECT_EQ(t->recordCount(), 4);
    t->setRange({"A", "1001"}, {"A", "1001"});
    EXPECT_EQ(t->recordCount(), 2);
    EXPECT_TRUE(t->findKey({"A", "1001"}));
    EXPECT_EQ(t->field(fld::fKouNo).asInteger(), 0);
    EXPECT_FALSE(t->findKey({"A", "1002"})); // outside the range
    // cancelRange keeps the bounds, so applyRange below brings the same 2 rows back.
    t->cancelRange();
    EXPECT_EQ(t->recordCount(), 4);
    EXPECT_TRUE(t->findKey({"A", "1002"}));
    t->applyRange();
    EXPECT_EQ(t->recordCount(), 2);

    t->setIndexName("");
    // A shorter key matches every row with that prefix: the three rows with fMisNo A.
    t->setRange({"A"}, {"A"}); // a prefix of the key
    EXPECT_EQ(t->recordCount(), 3);
    // From (A,1) up to the prefix B takes in (A,1,1) and (B,0,1).
    t->setRange({"A", 1}, {"B"}); // ends of different lengths
    EXPECT_EQ(t->recordCount(), 2);
}

TEST_F(DbTest, AnIntegerKeyMatchesADecimalTextField)
{
    auto t = openTable("IX2");
    addLine(*t, "A", 0, 1, "12");
    // An integer key and locate value both match the text "12" in fHinCD.
    EXPECT_TRUE(t->findKey({"A", 12}));
    EXPECT_TRUE(t->locate(fld::fHinCD, {12}));
}

TEST_F(DbTest, FindNearestLocateAndBookmarks)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1, "1001", "Abc");
    addLine(*t, "A", 0, 5, "1002", "abd");
    addLine(*t, "A", 0, 9, "1003", "Xyz");
    t->findNearest({"A", 0, 3});
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 5);
    t->findNearest({"Z"});
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 9);

    EXPECT_FALSE(t->locate(fld::fMei, {"abc"}));
    EXPECT_TRUE(t->locate(fld::fMei, {"abc"}, {.caseInsensitive = true}));
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 1);
    EXPECT_TRUE(t->locate(fld::fMei, {"ab"}, {.partialKey = true}));
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 5);
    // Several fields are named in one semicolon-separated string, with one value per field.
    EXPECT_TRUE(t->locate("fMisNo;fHinCD", {"A", "1003"}));
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 9);
    // A null value matches the empty memo these rows were added without.
    EXPECT_TRUE(t->locate(fld::fMemo, {nullptr}));

    t->findKey({"A", 0, 5});
    const Table::Bookmark mark = t->bookmark();
    t->first();
    t->gotoBookmark(mark);
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 5);
    t->deleteRecord();
    // A bookmark to a deleted row reports itself invalid, and going to it throws.
    EXPECT_FALSE(t->bookmarkValid(mark));
    EXPECT_THROW(t->gotoBookmark(mark), DatabaseError);
}

TEST_F(DbTest, ACaseInsensitiveIndexOrdersAndMatchesIgnoringCase)
{
    auto t = openTable("IXName");
    int gyo = 0;
    for (const char* name : {"b", "A", "a2", "B1", "c"})
        addLine(*t, "A", 0, ++gyo, {}, QString::fromUtf8(name));
    QStringList names;
    for (t->first(); !t->eof(); t->next())
        names << t->field(fld::fMei).asString();
    // The IXName index orders names ignoring case, so "a2" sorts between "A" and "b", and "B1"
    // after "b".
    EXPECT_EQ(names, (QStringList{"A", "a2", "b", "B1", "c"}));
    EXPECT_TRUE(t->findKey({"B"}));
    EXPECT_EQ(t->field(fld::fMei).asString(), "b");
    // Bounds A..b take in A, a2 and b; B1 sorts past b, giving 3.
    t->setRange({"A"}, {"b"});
    EXPECT_EQ(t->recordCount(), 3);
}

TEST_F(DbTest, AFilterHidesRowsAndIsReappliedAfterChanges)
{
    auto t = openTable();
    for (int gyo = 1; gyo <= 5; ++gyo)
        addLine(*t, "A", 0, gyo);
    // The filter keeps odd line numbers and is run against each row.
    t->setFilter([](Table& row) { return row.field(fld::fGyoNo).asInteger() % 2 == 1; });
    EXPECT_EQ(lineNumbers(*t), (Lines{1, 3, 5}));
    EXPECT_FALSE(t->findKey({"A", 0, 2}));
    t->findKey({"A", 0, 3});
    t->edit();
    t->field(fld::fGyoNo).setAsInteger(6);
    t->post();
    EXPECT_EQ(lineNumbers(*t), (Lines{1, 5}));
    t->clearFilter();
    EXPECT_EQ(t->recordCount(), 5);
}

TEST_F(DbTest, ARowViewShowsAnotherRowWithoutMoving)
{
    auto t = openTable();
    for (int gyo = 1; gyo <= 3; ++gyo)
        addLine(*t, "A", 0, gyo);
    t->first();
    t->edit();
    t->field(fld::fMei).setAsString("editing");
    {
        DataSet::RowView view(*t, 2);
        EXPECT_TRUE(view.valid());
        EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 3);
    }
    {
        // Row 0 is the row being edited, and the view shows its unposted buffer.
        DataSet::RowView view(*t, 0);
        EXPECT_EQ(t->field(fld::fMei).asString(), "editing");
    }
    EXPECT_EQ(t->field(fld::fGyoNo).asInteger(), 1);
    // An index past the last row gives an invalid view.
    EXPECT_FALSE(DataSet::RowView(*t, 7).valid());
    EXPECT_EQ(t->state(), DataSet::State::Edit);
}

} // namespace
} // namespace rova::db::test

namespace rova::db::test {
namespace {

TEST_F(DbTest, WalkingShowsFreshValuesOfEveryFieldRead)
{
    auto t = openTable();
    auto other = openTable();
    for (int gyo = 1; gyo <= 100; ++gyo)
        addLine(*t, "A", 0, gyo, QString::number(1000 + gyo), QString::number(gyo));
    int n = 0;
    for (t->first(); !t->eof(); t->next(), ++n) {
        ASSERT_EQ(t->field(fld::fGyoNo).asInteger(), n + 1);
        // fHinCD is first read at row 50, so its value must be fetched from then on. Row 62 is
        // skipped here because its expected value was changed.
        if (n >= 50 && n != 62) { // a field not read before joins the walk
            ASSERT_EQ(t->field(fld::fHinCD).asString(), QString::number(1001 + n));
        }
        if (n == 60) { // a row ahead changes through another cursor
            other->findKey({"A", 0, 63});
            other->edit();
            other->field(fld::fHinCD).setAsString("changed");
            other->post();
        }
        if (n == 62) {
            ASSERT_EQ(t->field(fld::fHinCD).asString(), "changed");
        }
    }
    EXPECT_EQ(n, 100);
    // A backward walk checks that fMei still pairs with fGyoNo on every row.
    for (t->last(); !t->bof(); t->prior())
        ASSERT_EQ(t->field(fld::fMei).asString(), t->field(fld::fGyoNo).asString());
}

} // namespace
} // namespace rova::db::test
