// The set rules the items manager applies after an item was posted or deleted.

#include "../itemsmasterfixture.h"

#include "features/masters/rules/itemsetrules.h"
#include "model/engine/setitemmaintenance.h"

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

// Set flag "1" marks a set item and "2" a member. Member 5003 belongs to both sets, so releasing
// one set must not clear its flag.
class ItemSetRulesTest : public ItemsMasterTest {
protected:
    /// Set 5001 of 5002 and 5003; set 6001 of 6002 and 5003.
    ItemSetRulesTest()
    {
        addItem(5001, u"ｾｯﾄA"_s, u"1"_s);
        addItem(5002, u"部材2"_s, u"2"_s);
        addItem(5003, u"部材3"_s, u"2"_s);
        addItem(6001, u"ｾｯﾄB"_s, u"1"_s);
        addItem(6002, u"部材6"_s, u"2"_s);
        addSetRow(5001, 1, 5002);
        addSetRow(5001, 2, 5003);
        addSetRow(6001, 1, 6002);
        addSetRow(6001, 2, 5003);
    }

    // Each call builds the rules on a fresh SetItemMaintenance. A state holds an item's code and
    // its set flag.
    SetRuleFollowUp afterPost(ItemSetState before, ItemSetState after)
    {
        model::SetItemMaintenance sets(session);
        return ItemSetRules(sets).afterPost(before, after);
    }
    void afterDelete(ItemSetState before)
    {
        model::SetItemMaintenance sets(session);
        ItemSetRules(sets).afterDelete(before);
    }
};

TEST_F(ItemSetRulesTest, ASetItemThatIsNoLongerOneReleasesItsMembers)
{
    // Clearing 5001's flag removes both of its rows and frees 5002. 5003 keeps flag "2" because
    // 6001 still names it.
    EXPECT_EQ(afterPost({5001, u"1"_s}, {5001, {}}), SetRuleFollowUp::RefreshItems);
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{6001, 1, 6002}, {6001, 2, 5003}}));
    EXPECT_EQ(items().at(5002).setFlag, QString());
    EXPECT_EQ(items().at(5003).setFlag, u"2"_s); // still in 6001
}

TEST_F(ItemSetRulesTest, ANewSetItemDropsRowsLeftUnderItsCodeAndAsksForItsMembers)
{
    addItem(7001, u"新ｾｯﾄ"_s, u"1"_s);
    addSetRow(7001, 1, 6002); // stale
    // Code 0 with no flag stands for an item that did not exist before the post. The count falls
    // back to the fixture's four rows, so the stale row was dropped.
    EXPECT_EQ(afterPost({0, {}}, {7001, u"1"_s}), SetRuleFollowUp::OpenSetWindow);
    EXPECT_EQ(setRows().size(), 4u);
}

TEST_F(ItemSetRulesTest, ARecodedSetItemTakesItsRowsAlong)
{
    afterPost({5001, u"1"_s}, {5009, u"1"_s});
    EXPECT_EQ(setRows(),
        (std::vector<SetRowState>{
            {5009, 1, 5002}, {5009, 2, 5003}, {6001, 1, 6002}, {6001, 2, 5003}}));
}

TEST_F(ItemSetRulesTest, AMemberReleasedOrRecodedChangesEverySetThatNamesIt)
{
    // Recoding member 5003 to 5007 rewrites the rows of both sets that name it.
    afterPost({5003, u"2"_s}, {5007, u"2"_s});
    EXPECT_EQ(setRows(),
        (std::vector<SetRowState>{
            {5001, 1, 5002}, {5001, 2, 5007}, {6001, 1, 6002}, {6001, 2, 5007}}));
    // Releasing 5002 removes set 5001's first row, and 5007 moves up to row 1.
    afterPost({5002, u"2"_s}, {5002, {}});
    EXPECT_EQ(
        setRows(), (std::vector<SetRowState>{{5001, 1, 5007}, {6001, 1, 6002}, {6001, 2, 5007}}));
}

// A set item is nobody's member: the member confirmed as set item leaves both sets, whose
// later rows move up.
TEST_F(ItemSetRulesTest, AMemberMadeASetItemLeavesEverySetFirst)
{
    addSetRow(5001, 3, 5002);
    // Both rows naming 5003 go. Set 5001's row 3 moves up to 2, and 6001 keeps only row 1.
    EXPECT_EQ(afterPost({5003, u"2"_s}, {5003, u"1"_s}), SetRuleFollowUp::OpenSetWindow);
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{5001, 1, 5002}, {5001, 2, 5002}, {6001, 1, 6002}}));
}

TEST_F(ItemSetRulesTest, RecodedItemsTakeOnlyTheirOwnRowsAlongAndRowsRememberTheNewCodes)
{
    // 5001 -> 6001 and 6001 -> 7001 in one step: set 6001's rows go to 7001, 5001's to 6001.
    model::SetItemMaintenance sets(session);
    // The pairs apply together, not one after another. Otherwise 5001's rows would first become
    // 6001's and then follow on to 7001.
    sets.RecodeItems({{5001, 6001}, {6001, 7001}, {5003, 5009}});
    EXPECT_EQ(setRows(),
        (std::vector<SetRowState>{
            {6001, 1, 5002}, {6001, 2, 5009}, {7001, 1, 6002}, {7001, 2, 5009}}));
    // The rows using 5009 have original codes equal to their current codes.
    for (const model::SetRow& row : sets.rowsUsingMember(5009))
        EXPECT_EQ(std::pair(row.oCD, row.oHinCD), std::pair(row.cd, row.hinCD));
}

TEST_F(ItemSetRulesTest, DeletingASetItemOrAMemberCleansTheSets)
{
    // Deleting set 6001 removes its rows and releases 6002. 5003 stays a member of 5001.
    afterDelete({6001, u"1"_s});
    EXPECT_EQ(items().at(6002).setFlag, QString());
    // Deleting member 5002 removes its row, and 5003 moves up to row 1.
    afterDelete({5002, u"2"_s});
    EXPECT_EQ(setRows(), (std::vector<SetRowState>{{5001, 1, 5003}}));
}

} // namespace
} // namespace rova::masters::test
