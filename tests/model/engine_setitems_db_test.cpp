// Set-item maintenance on the items master's set table and items.

#include "model/engine/setitemmaintenance.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tablefile.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace rova::test {
namespace {

using namespace rova::model;

// Fixture that creates empty items and set-rows table files in a temporary folder and opens both
// through one session, which each test also passes to SetItemMaintenance, so the engine and the
// helpers read and write the same tables.
class SetItemTest : public ::testing::Test {
public:
    SetItemTest()
    {
        // The alias must point at the folder before open() runs, because open() finds tables by
        // the alias name rather than by the folder path.
        session.setAlias(QString::fromLatin1(schema::kItemsAlias), folder.path());
        rova::test::createTableFile(
            folder.path(), schema::tableDef(QString::fromLatin1(schema::kItemsTable)));
        rova::test::createTableFile(
            folder.path(), schema::tableDef(QString::fromLatin1(schema::kSetRowsTable)));
        items = open(schema::kItemsTable);
        rows = open(schema::kSetRowsTable);
    }

    // Returns an open table bound to the shared session, looked up through the items alias; the
    // caller owns it.
    std::unique_ptr<db::Table> open(const char* name)
    {
        auto table = std::make_unique<db::Table>(session);
        table->setDatabaseName(QString::fromLatin1(schema::kItemsAlias));
        table->setTableName(QString::fromLatin1(name));
        table->open();
        return table;
    }
    // Writes only the code and the set flag of an item. The tests give "1" to items that own set
    // rows and "2" to items that are members.
    void addItem(int code, const char* flag)
    {
        items->append();
        items->field(fld::fCD).setAsInteger(code);
        items->field(fld::fSetFlg).setAsString(QString::fromLatin1(flag));
        items->post();
    }
    // Appends one set row with multiplier 1 whose original set and item codes equal the current
    // ones, so every row starts out unchanged.
    void addRow(int set, int row, int member)
    {
        rows->append();
        writeSetRow(*rows, SetRow{set, std::int16_t(row), member, 1, set, member}, true);
        rows->post();
    }
    // EXPECT_TRUE records a missing code but does not stop the test, so on a miss the flag comes
    // from whichever record is current.
    QString flagOf(int code)
    {
        EXPECT_TRUE(items->findKey({code}));
        return items->field(fld::fSetFlg).asString();
    }
    // Returns the (row number, member code) pairs of one set in table order. The range is
    // cancelled afterwards so later lookups see the whole table again.
    std::vector<std::pair<int, int>> rowsOf(int set)
    {
        std::vector<std::pair<int, int>> result;
        rows->setRange({set}, {set});
        for (rows->first(); !rows->eof(); rows->next())
            result.emplace_back(readSetRow(*rows).gyo, readSetRow(*rows).hinCD);
        rows->cancelRange();
        return result;
    }

    // Members are destroyed in reverse order: rows and items close before the session they were
    // opened with goes away, and the folder is deleted last.
    TempDir folder;
    db::Session session{QStringLiteral("Session2")};
    std::unique_ptr<db::Table> items;
    std::unique_ptr<db::Table> rows;
};

// Set 1001 lists 2001 and 2002, and set 1005 lists 2002. Deleting 1001 clears the flag of 2001,
// which no set lists any more. 2002 keeps "2" because 1005 still lists it, and the rows of 1005
// stay as they were.
TEST_F(SetItemTest, DeletingASetClearsFlagsOfMembersNoOtherSetUses)
{
    addItem(1001, "1");
    addItem(1005, "1");
    addItem(2001, "2");
    addItem(2002, "2");
    addRow(1001, 1, 2001);
    addRow(1001, 2, 2002);
    addRow(1005, 1, 2002);
    SetItemMaintenance(session).DeleteItemSet(1001);
    EXPECT_EQ(flagOf(2001), QString());
    EXPECT_EQ(flagOf(2002), QStringLiteral("2"));
    EXPECT_TRUE(rowsOf(1001).empty());
    EXPECT_EQ(rowsOf(1005), (std::vector<std::pair<int, int>>{{1, 2002}}));
}

// Removing 2002 renumbers the later rows of each set to close the gap: in 1001, 2003 moves from
// row 3 to row 2, and in 1002, 2004 moves from row 2 to row 1.
TEST_F(SetItemTest, RemovingAnItemClosesTheGap)
{
    addRow(1001, 1, 2001);
    addRow(1001, 2, 2002);
    addRow(1001, 3, 2003);
    addRow(1002, 1, 2002);
    addRow(1002, 2, 2004);
    SetItemMaintenance(session).RemoveItemFromSets(2002);
    EXPECT_EQ(rowsOf(1001), (std::vector<std::pair<int, int>>{{1, 2001}, {2, 2003}}));
    EXPECT_EQ(rowsOf(1002), (std::vector<std::pair<int, int>>{{1, 2004}}));
}

TEST_F(SetItemTest, RecordsOfTableRows)
{
    rows->append();
    writeSetRow(*rows, SetRow{1001, 1, 2001, std::nullopt, 1001, 2001}, true);
    rows->post();
    SetRowRecord record;
    // A multiplier stored as empty reaches the record as 1.
    SetRowToRecord(*rows, record);
    EXPECT_EQ(record.bai, 1); // empty multiplier

    record.hinCD = 2009;
    record.cd = 7777;
    // The table must be in edit mode before the record is written back; post() then stores it.
    rows->edit();
    // With false, the row keeps its set code 1001 even though the record holds 7777, while the
    // member code 2009 is copied.
    RecordToSetRow(record, *rows, false);
    rows->post();
    const SetRow row = readSetRow(*rows);
    EXPECT_EQ(row.cd, 1001);
    EXPECT_EQ(row.hinCD, 2009);
    EXPECT_EQ(row.bai, 1);
}

} // namespace
} // namespace rova::test
