// Rebuilding the indexes of a table file (the masters' index repair).

#include "dbfixture.h"

#include <QFile>

#include <sqlite3.h>

namespace rova::db::test {
namespace {

/// Runs `sql` on the table file behind the program's back, as damage from outside would.
void runOnFile(const QString& path, const char* sql)
{
    // Opens the file with sqlite3 directly rather than through a Table, so the change lands with
    // no cursor of the program knowing of it; a failed open ends this helper through ASSERT_EQ.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                  nullptr),
        SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // On failure the message is sqlite3_exec's error text; sqlite3_free is given null when there
    // was none, which it ignores.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
}

// Counts the sqlite_master entries of type index whose names match the LIKE pattern ix_%, read
// from the single row count(*) returns.
int indexCount(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db,
        "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'ix_%'", -1,
        &statement, nullptr);
    sqlite3_step(statement);
    const int count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close_v2(db);
    return count;
}

TEST_F(DbTest, RebuildingIndexesMakesEveryListedIndexAgain)
{
    {
        auto t = openTable();
        addLine(*t, "A", 0, 1, "10", "b");
        addLine(*t, "A", 0, 2, "11", "a");
    }
    const QString path = tablefiles::resolve(dir.path(), "Q8TEST.DB");
    // Dropping two of the table's indexes leaves one, and the rebuild below brings the count to
    // three, so the rebuild makes the dropped ones again.
    runOnFile(path, "DROP INDEX ix_IX2; DROP INDEX ix_primary");
    ASSERT_EQ(indexCount(path), 1);
    // While a cursor holds the table open the rebuild throws DatabaseError; that cursor leaves
    // scope inside the block, so the rebuild after it finds the file free.
    EXPECT_THROW(
        {
            auto open = openTable();
            tablefiles::rebuildIndexes(dir.path(), "q8test.db");
        },
        DatabaseError)
        << "not while a cursor has it open";
    tablefiles::rebuildIndexes(dir.path(), "q8test.db");
    EXPECT_EQ(indexCount(path), 3);
    // Read through IXName, the line named "a" comes first though it was added second, so the
    // rebuilt index orders by name.
    auto byName = openTable(QStringLiteral("IXName"));
    EXPECT_EQ(byName->field(fld::fMei).asString(), QStringLiteral("a"));
}

// Rows that break the primary key leave the file as it was and say so.
TEST_F(DbTest, RebuildingIndexesOverDuplicateKeysFailsAndChangesNothing)
{
    {
        auto t = openTable();
        addLine(*t, "A", 0, 1);
    }
    const QString path = tablefiles::resolve(dir.path(), "Q8TEST.DB");
    // With ix_primary gone, the insert gives a second row with the key ('A', 0, 1) already used
    // above, leaving ix_IX2 as the one index.
    runOnFile(path,
        "DROP INDEX ix_primary; DROP INDEX ix_IXName;"
        " INSERT INTO DB (fMisNo, fKouNo, fGyoNo) VALUES ('A', 0, 1)");
    // The rebuild throws KeyViolation; the count staying at one shows ix_IX2 kept and neither
    // dropped index made.
    EXPECT_THROW(tablefiles::rebuildIndexes(dir.path(), "Q8TEST.DB"), KeyViolation);
    EXPECT_EQ(indexCount(path), 1) << "the index left was not dropped";
    // A file that is not there throws DatabaseError.
    EXPECT_THROW(tablefiles::rebuildIndexes(dir.path(), "Q8NONE.DB"), DatabaseError);
}

} // namespace
} // namespace rova::db::test
