#include "dbfixture.h"
#include "model/schema/fieldnames.h"
#include "support/childtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <functional>
#include <utility>

namespace rova::db::test {
namespace {

constexpr const char* childFolderVariable = "ROVA_DB_CHILD_FOLDER";

using rova::test::touch;
using rova::test::waitFor;
using rova::test::waitForChildSign;

/// Opens the test table of `folder` through `t`, as a child does.
void openIn(Table& t, const QString& folder)
{
    t.setDatabaseName(folder);
    t.setTableName("Q8TEST.DB");
    t.open();
}

/// Starts the line a child adds: estimate "K", work item 0, line 1.
void appendTheChildsLine(Table& t)
{
    t.append();
    t.field(fld::fMisNo).setAsString("K");
    t.field(fld::fKouNo).setAsInteger(0);
    t.field(fld::fGyoNo).setAsInteger(1);
}

int filesStartingWith(const QString& folder, const QString& prefix)
{
    return int(QDir(folder).entryList({prefix + "*"}, QDir::Files).size());
}

// Run as a child process by the test below: adds the code both children add at once.
TEST(DbChildProcess, AddsTheSharedCode)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of TwoProcessesAddingTheSameCode";
    Session session;
    Table t(session);
    openIn(t, folder);
    const QString me = QString::number(QCoreApplication::applicationPid());
    touch(folder + "/ready-" + me);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(folder + "/go"); }));
    appendTheChildsLine(t);
    t.field(fld::fMei).setAsString(me);
    try {
        t.post();
        touch(folder + "/added-" + me);
    } catch (const KeyViolation&) {
        touch(folder + "/refused-" + me);
    }
}

// Run as a child process by the tests below: opens the test table, says so, and when told adds
// a line through the same cursor.
TEST(DbChildProcess, HoldsTheTableOpen)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs as a child of the tests of a table another process has open";
    Session session;
    Table t(session);
    openIn(t, folder);
    touch(folder + "/holding");
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(folder + "/add"); }));
    appendTheChildsLine(t);
    t.post();
}

/// Expects `use` to be refused with `message`.
void expectRefusal(const std::function<void()>& use, const QString& message)
{
    try {
        use();
        ADD_FAILURE() << "not refused";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.message(), message);
    }
}

std::unique_ptr<QProcess> startChild(const QString& folder, const char* test)
{
    return rova::test::startChildTest(QString::fromLatin1(test), childFolderVariable, folder);
}

// The table file stays the one the other process writes into: nothing replaces, deletes or
// re-indexes it while that process has it open, and the refusal says which table is in use.
TEST_F(DbTest, ATableFileAnotherProcessHasOpenIsNeitherReplacedNorDeleted)
{
    const auto child = startChild(dir.path(), "DbChildProcess.HoldsTheTableOpen");
    ASSERT_TRUE(
        waitForChildSign({child.get()}, [&] { return QFileInfo::exists(dir.file("holding")); }));
    const QString inUse = QStringLiteral("テーブル '%1' は他のﾌﾟﾛｸﾞﾗﾑが使用中です。\r\n"
                                         "しばらく待ってから、やり直してください。")
                              .arg(QDir::toNativeSeparators(dir.file("Q8TEST.DB")));
    const QString other = dir.file("other");
    QDir().mkpath(other);
    tablefiles::create(other, linesDef());
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"create", [&] { tablefiles::create(dir.path(), linesDef()); }},
        {"remove", [&] { tablefiles::remove(dir.path(), "q8test.db"); }},
        {"add an index", [&] { tablefiles::addIndex(dir.path(), "Q8TEST.DB", {"IX3", {fld::fKin}}); }},
        {"rebuild the indexes", [&] { tablefiles::rebuildIndexes(dir.path(), "Q8TEST.DB"); }},
        {"empty", [&] { tablefiles::empty(dir.path(), "Q8TEST.DB"); }},
        {"copy over it", [&] { tablefiles::copy(other, "Q8TEST.DB", dir.path()); }},
        {"hold it for replacing", [&] { tablefiles::holdForReplacing(dir.path(), "Q8TEST.DB"); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        expectRefusal(change, inUse);
    }
    touch(dir.file("add"));
    ASSERT_TRUE(rova::test::waitForEnd(*child));
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    EXPECT_EQ(openTable()->recordCount(), 1) << "the line is in the folder's file";
    EXPECT_NO_THROW(tablefiles::remove(dir.path(), "Q8TEST.DB")) << "free once the process ended";
}

// A lock file or lock folder that is a symbolic link is refused, never followed: no file is
// made or locked outside the table's folder.
TEST_F(DbTest, LockFilesThatAreLinksAreRefused)
{
    const QString outside = dir.file("outside");
    QDir().mkpath(outside);
    const QString locks = dir.file(".rova6-locks");
    ASSERT_TRUE(QFile::remove(locks + "/Q8TEST.DB.lock"));
    ASSERT_TRUE(QFile::link(outside + "/planted", locks + "/Q8TEST.DB.lock"));
    EXPECT_THROW(openTable(), DatabaseError);
    EXPECT_THROW(tablefiles::remove(dir.path(), "Q8TEST.DB"), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(outside + "/planted"));

    const QString linked = dir.file("linked");
    QDir().mkpath(linked);
    ASSERT_TRUE(QFile::link(outside, linked + "/.rova6-locks"));
    EXPECT_THROW(tablefiles::create(linked, linesDef()), DatabaseError);
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_TRUE(tablefiles::exists(dir.path(), "Q8TEST.DB"));
}

/// Spoils the lock place of the test table in `folder` while a process holds its lock: the
/// held lock file moves aside and its place or its folder's place is taken. What the user is
/// told then: the lock's path and why.
struct SpoiltLock {
    const char* what;
    std::function<QString(const QString& folder)> spoil;
};

const SpoiltLock kSpoiltLocks[] = {
    {"the lock folder's name taken by a file",
        [](const QString& folder) {
            const QString locks = folder + "/.rova6-locks";
            QDir().rename(locks, folder + "/held-locks");
            touch(locks);
            return locks + QStringLiteral(": ﾌｫﾙﾀﾞではありません");
        }},
    {"the lock file's name taken by a folder",
        [](const QString& folder) {
            const QString lockFile = folder + "/.rova6-locks/Q8TEST.DB.lock";
            QFile::rename(lockFile, folder + "/.rova6-locks/held.lock");
            QDir().mkpath(lockFile);
            return lockFile + QStringLiteral(": 同じ名前のﾌｫﾙﾀﾞがあります");
        }},
};

// A lock that cannot be taken refuses the use as a lock held elsewhere does: nothing replaces,
// deletes or re-indexes the table another process has open, no cursor opens it without a lock,
// and the refusal names the table, its folder and the cause. The other process's line lands
// in the folder's file.
TEST_F(DbTest, ALockThatCannotBeTakenRefusesEveryUse)
{
    for (const SpoiltLock& spoilt : kSpoiltLocks) {
        SCOPED_TRACE(spoilt.what);
        const QString folder = dir.file(QString::fromLatin1(spoilt.what));
        QDir().mkpath(folder);
        tablefiles::create(folder, linesDef());
        const auto child = startChild(folder, "DbChildProcess.HoldsTheTableOpen");
        ASSERT_TRUE(waitForChildSign(
            {child.get()}, [&] { return QFileInfo::exists(folder + "/holding"); }));
        const QString cause = spoilt.spoil(folder);
        const QString refusal
            = QStringLiteral("テーブル '%1' をロックできません: %2。\r\n"
                             "ﾌｫﾙﾀﾞ '%3' の .rova6-locks を確かめてから、やり直してください。")
                  .arg(QDir::toNativeSeparators(folder + "/Q8TEST.DB"), cause,
                      QDir::toNativeSeparators(folder));
        Session other;
        Table t(other);
        const std::pair<const char*, std::function<void()>> uses[] = {
            {"create", [&] { tablefiles::create(folder, linesDef()); }},
            {"remove", [&] { tablefiles::remove(folder, "Q8TEST.DB"); }},
            {"rebuild the indexes", [&] { tablefiles::rebuildIndexes(folder, "Q8TEST.DB"); }},
            {"hold it for replacing", [&] { tablefiles::holdForReplacing(folder, "Q8TEST.DB"); }},
            {"open a cursor", [&] { openIn(t, folder); }},
        };
        for (const auto& [what, use] : uses) {
            SCOPED_TRACE(what);
            expectRefusal(use, refusal);
        }
        touch(folder + "/add");
        ASSERT_TRUE(rova::test::waitForEnd(*child));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
        QDir(folder + "/.rova6-locks").removeRecursively();
        QFile::remove(folder + "/.rova6-locks");
        openIn(t, folder);
        EXPECT_EQ(t.recordCount(), 1) << "the line is in the folder's file";
    }
}

// A process that opens a table file while another replaces it waits for the replacement to
// end, so it opens the file then in the folder, never the one being replaced.
TEST_F(DbTest, OpeningATableWaitsWhileAnotherProcessReplacesIt)
{
    std::unique_ptr<QProcess> child;
    {
        const TableFileLock hold = tablefiles::holdForReplacing(dir.path(), "Q8TEST.DB");
        child = startChild(dir.path(), "DbChildProcess.HoldsTheTableOpen");
        QThread::msleep(500);
        EXPECT_FALSE(QFileInfo::exists(dir.file("holding"))) << "opened during the replacement";
    }
    ASSERT_TRUE(
        waitForChildSign({child.get()}, [&] { return QFileInfo::exists(dir.file("holding")); }));
    touch(dir.file("add"));
    ASSERT_TRUE(rova::test::waitForEnd(*child));
    EXPECT_EQ(openTable()->recordCount(), 1);
}

TEST_F(DbTest, TwoProcessesAddingTheSameCodeGetExactlyOneSuccess)
{
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < 2; ++i)
        children.push_back(startChild(dir.path(), "DbChildProcess.AddsTheSharedCode"));
    ASSERT_TRUE(waitForChildSign({children[0].get(), children[1].get()},
        [&] { return filesStartingWith(dir.path(), "ready-") == 2; }));
    touch(dir.file("go"));
    for (auto& child : children) {
        ASSERT_TRUE(rova::test::waitForEnd(*child));
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "added-"), 1);
    EXPECT_EQ(filesStartingWith(dir.path(), "refused-"), 1);
    auto t = openTable();
    EXPECT_EQ(t->recordCount(), 1);
}

} // namespace
} // namespace rova::db::test
