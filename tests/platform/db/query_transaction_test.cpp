#include "dbfixture.h"
#include "model/schema/fieldnames.h"

#include "platform/db/abort.h"
#include "platform/db/lockwait.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace rova::db::test {
namespace {

TEST_F(DbTest, AQueryReadsTableFilesWithBoundParameters)
{
    auto t = openTable();
    addLine(*t, "A", 0, 1, "1001", "ボルト");
    addLine(*t, "A", 0, 2, "1002", "ナット");
    addLine(*t, "B", 0, 1, "2001", "O'Neil");
    t->findKey({"A", 0, 1});
    t->edit();
    t->field(fld::fKin).setAsString("12.5");
    t->post();

    Query q(session);
    q.setDatabaseName("WORK");
    q.setSql("select fGyoNo, fMei, fKin from q8test.db where fMisNo = :mis order by fGyoNo desc");
    q.bind("mis", "A");
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.field(fld::fMei).asString();
    EXPECT_EQ(names, (QStringList{"ナット", "ボルト"}));
    q.last();
    EXPECT_EQ(q.field(fld::fKin).asCurrency(), 125000); // the source field's type
    EXPECT_THROW(q.field(fld::fMei).setAsString("x"), DatabaseError);

    q.close();
    q.bind(":mis", "O'Neil' or 1=1 --"); // a value is never SQL
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.close();
    q.setSql("select count(*) as n from Q8TEST.DB where fMei like :text");
    q.clearBindings();
    q.bind("text", "%'%");
    q.open();
    EXPECT_EQ(q.field("n").asInteger(), 1);
    q.close();
    q.setSql("delete from Q8TEST.DB");
    EXPECT_THROW(q.open(), DatabaseError); // read-only
    EXPECT_EQ(t->recordCount(), 3);
}

// Another program keeps the table locked for writing: the query, after waiting, names the table
// in its message (its own connection has no file of its own to name), and the wait hook heard
// of the wait for that table when it began.
TEST_F(DbTest, AQueryWaitingOnAnotherProgramsLockNamesTheTable)
{
    QStringList waitedFor;
    LockWait::setHook([&](const QString& file) { waitedFor << file; });
    openTable()->close();
    sqlite3* other = nullptr;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Q8TEST.DB"));
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Query q(session);
    q.setDatabaseName("WORK");
    q.setSql("select count(*) as n from Q8TEST.DB");
    QString refusal;
    try {
        q.open();
    } catch (const DatabaseError& e) {
        refusal = e.message();
    }
    LockWait::setHook({});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("テーブル '%1' は他のﾌﾟﾛｸﾞﾗﾑが使用中です").arg(path)))
        << refusal.toStdString();
    EXPECT_EQ(waitedFor, QStringList{path});
}

// Another program holds the second file of a transaction for writing: the wait hook hears of a
// wait for that file, not for the first file, which carries the transaction; once the other
// program lets go, the transaction goes on.
TEST_F(DbTest, AWaitForAFileJoiningATransactionNamesThatFile)
{
    TableDef otherDef = linesDef();
    otherDef.fileName = "Q8OTHER.DB";
    tablefiles::create(dir.path(), otherDef);
    const QString otherPath = QDir(dir.path()).filePath(QStringLiteral("Q8OTHER.DB"));
    auto t = openTable();
    Table other(session);
    other.setDatabaseName("WORK");
    other.setTableName("Q8OTHER.DB");
    other.open();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(otherPath).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    QStringList waitedFor;
    LockWait::setHook([&](const QString& file) {
        waitedFor << file;
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    {
        Transaction transaction;
        addLine(*t, "A", 0, 1);
        addLine(other, "A", 0, 1);
        transaction.commit();
    }
    LockWait::setHook({});
    sqlite3_close(holder);
    EXPECT_EQ(waitedFor, QStringList{otherPath});
    EXPECT_EQ(other.recordCount(), 1);
}

TEST_F(DbTest, ATransactionCommitsOrRollsBackEveryTableItWrote)
{
    TableDef otherDef = linesDef();
    otherDef.fileName = "Q8OTHER.DB";
    tablefiles::create(dir.path(), otherDef);
    auto t = openTable();
    Table other(session);
    other.setDatabaseName("WORK");
    other.setTableName("Q8OTHER.DB");
    other.open();
    try {
        Transaction transaction;
        addLine(*t, "A", 0, 1);
        addLine(other, "A", 0, 1);
        EXPECT_EQ(t->recordCount(), 1); // seen inside the transaction
        throw Abort();
    } catch (const Abort&) {
    }
    EXPECT_EQ(t->recordCount(), 0);
    EXPECT_EQ(other.recordCount(), 0);
    {
        Transaction transaction;
        addLine(*t, "A", 0, 1);
        {
            Transaction inner; // joins the outer one
            addLine(other, "A", 0, 1);
            inner.commit();
        }
        transaction.commit();
    }
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_EQ(other.recordCount(), 1);
    {
        Transaction transaction;
        addLine(*t, "A", 0, 2);
        {
            Transaction inner;
            addLine(other, "A", 0, 2);
        } // an inner rollback rolls back all
        EXPECT_THROW(transaction.commit(), DatabaseError);
    }
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_EQ(other.recordCount(), 1);
}

// A step waiting for the commit fails (the undo snapshot cannot take its name): the change
// stays committed, and every other step still runs, those waiting for the commit and those
// waiting for the end (the window showing what the tables hold).
TEST_F(DbTest, AStepThatFailsAfterTheCommitLeavesTheOtherStepsToRun)
{
    auto t = openTable();
    std::vector<QString> ran;
    {
        Transaction transaction;
        addLine(*t, "A", 0, 1);
        Transaction::whenCommitted([] { throw DatabaseError(QStringLiteral("kept aside")); });
        Transaction::whenCommitted([&] { ran.push_back(QStringLiteral("committed")); });
        Transaction::whenEnded([&] { ran.push_back(QStringLiteral("ended")); });
        EXPECT_THROW(transaction.commit(), DatabaseError);
    }
    EXPECT_EQ(t->recordCount(), 1);
    EXPECT_EQ(ran, (std::vector<QString>{QStringLiteral("committed"), QStringLiteral("ended")}));
}

// Work that posts the row being edited (and writes more rows) inside a transaction that is
// then taken back gives the cursor its edit again: the same row, or the same place for a new
// one, with what the user had typed, so posting it afterwards writes that alone.
TEST_F(DbTest, AnEditPostedInATransactionTakenBackIsResumed)
{
    for (const bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "insert" : "edit");
        auto t = openTable();
        t->emptyTable();
        for (int gyoNo = 1; gyoNo <= 3; ++gyoNo)
            addLine(*t, "A", 0, gyoNo * 10, "5001", QStringLiteral("行%1").arg(gyoNo));
        ASSERT_TRUE(t->findKey({"A", 0, 20}));
        if (inserting) {
            t->insert();
            t->field(fld::fMisNo).setAsString("A");
            t->field(fld::fKouNo).setAsInteger(0);
            t->field(fld::fGyoNo).setAsInteger(15);
        } else {
            t->edit();
        }
        t->field(fld::fMei).setAsString("typed");
        const Table::EditInProgress edit = t->editInProgress();
        const int shownAt = t->insertionRow();
        try {
            Transaction transaction;
            t->field(fld::fHinCD).setAsString("7000");
            t->post();
            addLine(*t, "A", 0, 25, "6001");
            t->append(); // the work stops with another row in edit
            throw Abort();
        } catch (const Abort&) {
        }
        t->resumeEdit(edit);

        EXPECT_EQ(t->state(), inserting ? DataSet::State::Insert : DataSet::State::Edit);
        EXPECT_EQ(t->insertionRow(), shownAt);
        EXPECT_EQ(t->field(fld::fMei).asString(), "typed");
        EXPECT_EQ(t->field(fld::fHinCD).asString(), inserting ? "" : "5001");
        EXPECT_TRUE(t->modified());
        t->post();
        std::vector<QString> rows;
        for (t->first(); !t->eof(); t->next())
            rows.push_back(t->field(fld::fGyoNo).asString() + ":" + t->field(fld::fMei).asString()
                + ":" + t->field(fld::fHinCD).asString());
        EXPECT_EQ(rows,
            inserting
                ? (std::vector<QString>{"10:行1:5001", "15:typed:", "20:行2:5001", "30:行3:5001"})
                : (std::vector<QString>{"10:行1:5001", "20:typed:5001", "30:行3:5001"}));
    }
}

} // namespace
} // namespace rova::db::test
