/*
 * Checks that a RowWatch on an fMisNo key is told once for each committed write that changes rows
 * of that key. This covers single posts, deletes, moves between keys, bulk appends and updates,
 * transactions, range deletes and emptying the table. Writes that change nothing, are cancelled or
 * are rolled back tell nothing, and a destroyed watch is no longer told. Each callback bumps a
 * per-key counter in told, which every case clears and then compares.
 */
#include "dbfixture.h"

#include "platform/db/bulkappend.h"
#include "platform/db/bulkupdate.h"
#include "platform/db/field.h"
#include "platform/db/rowwatch.h"
#include "platform/db/transaction.h"

#include <functional>
#include <map>

namespace rova::db::test {
namespace {

/// Estimates A and B with two lines each, a watch on each key counting what it is told.
class RowWatchTest : public DbTest {
protected:
    RowWatchTest()
    {
        for (const char* key : {"A", "B"}) {
            addLine(*table, key, 1, 1, QStringLiteral("1001"), QStringLiteral("x"));
            addLine(*table, key, 1, 2, QStringLiteral("1002"), QStringLiteral("y"));
        }
        // The watches are made after the rows are added, so the setup's posts leave told empty.
        for (const char* key : {"A", "B"})
            watches.emplace(key,
                std::make_unique<RowWatch>(*table, QString::fromLatin1(fld::fMisNo),
                    QString::fromLatin1(key), [this, key] { ++told[key]; }));
    }

    /// Sets `field` of line `gyoNo` of `key` through another cursor and posts it.
    void setField(const char* key, int gyoNo, const char* field, const Value& value)
    {
        // A separate cursor, so the watch made on table is seen to hear writes that table did not
        // make.
        auto other = openTable();
        ASSERT_TRUE(other->findKey({key, 1, gyoNo}));
        other->edit();
        other->field(field).setValue(value);
        other->post();
    }

    std::unique_ptr<Table> table = openTable();
    std::map<std::string, std::unique_ptr<RowWatch>> watches;
    std::map<std::string, int> told;
};

TEST_F(RowWatchTest, EveryWritePathTellsTheWatchOfItsKeyOnly)
{
    struct Case {
        const char* name;
        std::function<void()> write;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {"a post of a new row", [&] { addLine(*table, "A", 1, 3); }, {{"A", 1}}},
        {"a post of a changed value", [&] { setField("A", 1, fld::fMei, QStringLiteral("z")); },
            {{"A", 1}}},
        {"a delete",
            [&] {
                ASSERT_TRUE(table->findKey({"B", 1, 2}));
                table->deleteRecord();
            },
            {{"B", 1}}},
        {"a post that moves a row to another key",
            [&] { setField("A", 2, fld::fMisNo, QStringLiteral("B")); }, {{"A", 1}, {"B", 1}}},
        {"a bulk append of many rows, told once at its commit",
            [&] {
                BulkAppend append(*table);
                append.setFixed(0, QStringLiteral("A"));
                for (int gyoNo = 10; gyoNo < 20; ++gyoNo)
                    append.append(std::vector<Value>{Value{}, qint64(1), qint64(gyoNo)});
                // Nothing is told for the ten rows until commit, and then only once.
                EXPECT_TRUE(told.empty()) << "told before the commit";
                append.commit();
            },
            {{"A", 1}}},
        {"a bulk update",
            [&] {
                // Rows are matched on fHinCD, and only fMei, given by its index, is written.
                BulkUpdate update(*table, QString::fromLatin1(fld::fHinCD), {table->field(fld::fMei).index()});
                EXPECT_TRUE(update.update(QStringLiteral("1001"), std::vector<Value>{QStringLiteral("w")}));
                update.commit();
            },
            {{"A", 1}}},
        {"posts of several rows in one transaction, told once",
            [&] {
                Transaction transaction;
                setField("A", 1, fld::fMei, QStringLiteral("p"));
                setField("A", 3, fld::fMei, QStringLiteral("q"));
                EXPECT_TRUE(told.empty()) << "told before the commit";
                transaction.commit();
            },
            {{"A", 1}}},
        {"a range delete", [&] { table->deleteRange({"A", 1, 10}, {"A", 1, 19}); }, {{"A", 1}}},
        {"emptying the table", [&] { table->emptyTable(); }, {{"A", 1}, {"B", 1}}},
    };
    // The cases share the table and run in order, so later ones depend on earlier ones. The
    // transaction posts line A 3 from the first case, and the range delete removes rows 10 to 19
    // from the bulk append, so reordering the cases changes the counts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        c.write();
        EXPECT_EQ(told, c.expected);
    }
}

TEST_F(RowWatchTest, WritesThatChangeNothingOrAreRolledBackTellNothing)
{
    // "x" is the name A 1 already holds from setup, and the second case stores 0 into an fKake
    // that held nothing; neither counts as a change.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a post of the value the row holds",
            [&] { setField("A", 1, fld::fMei, QStringLiteral("x")); }},
        {"0 stored where nothing was", [&] { setField("A", 1, fld::fKake, 0.0); }},
        {"an edit cancelled",
            [&] {
                ASSERT_TRUE(table->findKey({"A", 1, 1}));
                table->edit();
                table->field(fld::fMei).setAsString(QStringLiteral("z"));
                table->cancel();
            }},
        {"a range delete of no rows", [&] { table->deleteRange({"C"}, {"C"}); }},
        {"a transaction rolled back",
            [&] {
                Transaction transaction;
                setField("A", 1, fld::fMei, QStringLiteral("z"));
                addLine(*table, "B", 1, 3);
                transaction.rollback();
            }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        told.clear();
        write();
        EXPECT_TRUE(told.empty());
    }
    // The name is still "x", so the cancelled edit and the rolled-back transaction left no trace.
    ASSERT_TRUE(table->findKey({"A", 1, 1}));
    EXPECT_EQ(table->field(fld::fMei).asString(), "x");
}

TEST_F(RowWatchTest, AWatchGoneIsNotToldAndTheOthersStillAre)
{
    // Erasing the map entry destroys the A watch, while the B watch keeps counting.
    watches.erase("A");
    addLine(*table, "A", 1, 3);
    addLine(*table, "B", 1, 3);
    EXPECT_EQ(told, (std::map<std::string, int>{{"B", 1}}));
}

} // namespace
} // namespace rova::db::test
