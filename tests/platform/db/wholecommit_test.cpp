// A transaction that writes several table files commits them as one: on a disk that runs out
// of room at any point of the work, a file that cannot be written, a lock another connection
// keeps, and a process killed at any moment, every file holds what it held before or every
// file holds the whole change, and a refusal is reported exactly when nothing of it stayed.
// The one exception: where the work folder is the workstation's own (held alone), the shared
// master commits first and the work table after it, so a refusal or a kill between the two
// leaves the master's change alone, and the refusal says so.

#include "dbfixture.h"
#include "platform/db/abort.h"
#include "platform/db/cp932collation.h"
#include "platform/db/query.h"
#include "platform/db/tablefilecheck.h"
#include "platform/db/tablefilelock.h"
#include "platform/db/transaction.h"
#include "support/childtest.h"
#include "support/failuresweeps.h"
#include "support/filebytes.h"
#include "support/limiteddisk.h"
#include "support/otherworkstationview.h"
#include "support/readonlypath.h"
#include "support/tablefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <functional>

#include <gmock/gmock.h>

#include <sqlite3.h>

using testing::HasSubstr;

namespace rova::db::test {

namespace {

/// The environment variable that asks a child to make the change and be killed at a step.
constexpr const char* kKillVariable = "ROVA_WHOLE_COMMIT_KILL";

const QString kWorkTable = QStringLiteral("Q8TEST.DB");
const QString kMasterTable = QStringLiteral("Q8MASTER.DB");

TableDef masterDef()
{
    TableDef def = linesDef();
    def.fileName = kMasterTable;
    return def;
}

/// Two folders, as the work tables and a master live apart, each with a table of 200 rows.
struct TwoFolders {
    explicit TwoFolders(const QString& root)
        : work(QDir(root).filePath(QStringLiteral("work")))
        , masters(QDir(root).filePath(QStringLiteral("masters")))
    {
        QDir().mkpath(work);
        QDir().mkpath(masters);
    }

    QString work;
    QString masters;
};

std::unique_ptr<Table> openTable(Session& session, const QString& alias, const QString& name)
{
    auto table = std::make_unique<Table>(session);
    table->setDatabaseName(alias);
    table->setTableName(name);
    table->open();
    return table;
}

/// The work table and the master of one try, open on a session of their own.
struct OpenTables {
    OpenTables(const TwoFolders& folders, const QString& sessionName)
        : session(sessionName)
    {
        session.setAlias(QStringLiteral("WORK"), folders.work);
        session.setAlias(QStringLiteral("MASTERS"), folders.masters);
        work = openTable(session, QStringLiteral("WORK"), kWorkTable);
        master = openTable(session, QStringLiteral("MASTERS"), kMasterTable);
    }
    Session session;
    std::unique_ptr<Table> work;
    std::unique_ptr<Table> master;
};

void appendRow(Table& table, int line, const QString& name, const QString& memo)
{
    table.append();
    table.field(fld::fMisNo).setAsString(QStringLiteral("A"));
    table.field(fld::fKouNo).setAsInteger(0);
    table.field(fld::fGyoNo).setAsInteger(line);
    table.field(fld::fMei).setAsString(name);
    table.field(fld::fMemo).setAsString(memo);
    table.post();
}

void seed(const TwoFolders& folders)
{
    tablefiles::create(folders.work, linesDef());
    tablefiles::create(folders.masters, masterDef());
    Session session(QStringLiteral("Seed"));
    session.setAlias(QStringLiteral("WORK"), folders.work);
    session.setAlias(QStringLiteral("MASTERS"), folders.masters);
    for (const auto& [alias, name] : {std::pair{"WORK", kWorkTable}, {"MASTERS", kMasterTable}}) {
        auto table = openTable(session, QString::fromLatin1(alias), name);
        Transaction transaction;
        for (int line = 1; line <= 200; ++line)
            appendRow(*table, line, QStringLiteral("old%1").arg(line), QString(100, QLatin1Char('o')));
        transaction.commit();
    }
}

/// How a try makes the change: which file it writes first, whether the work folder is the
/// workstation's own (held alone, so it commits apart from the master), whether a guide's query
/// has the master open meanwhile.
struct ChangeWay {
    bool masterFirst = false;
    bool ownWork = false;
    bool queryOpen = false;

    QString text() const
    {
        return QStringLiteral("%1%2%3").arg(int(masterFirst)).arg(int(ownWork)).arg(int(queryOpen));
    }
    static ChangeWay of(const QString& text)
    {
        return {text.mid(0, 1) == u"1", text.mid(1, 1) == u"1", text.mid(2, 1) == u"1"};
    }
};

/// A guide's query that keeps the master open, as the editor's guides keep theirs.
std::unique_ptr<Query> openQuery(Session& session)
{
    auto query = std::make_unique<Query>(session);
    query->setDatabaseName(QStringLiteral("MASTERS"));
    query->setSql(QStringLiteral("select fMei from Q8MASTER.DB where fGyoNo < 5"));
    query->open();
    return query;
}

/// The change: rows of both files changed, appended and deleted in one transaction, the
/// master written first or second. Reads inside it see its own writes in either file.
void makeChange(const TwoFolders& folders, ChangeWay way)
{
    const TableFileLock ownWork
        = way.ownWork ? TableFileLock::forFolderAlone(folders.work) : TableFileLock();
    OpenTables tables(folders, QStringLiteral("Change"));
    const auto query = way.queryOpen ? openQuery(tables.session) : nullptr;
    const bool masterFirst = way.masterFirst;
    auto& work = tables.work;
    auto& master = tables.master;
    Transaction transaction;
    const auto changeTable = [](Table& table, const QString& tag) {
        for (int line = 201; line <= 300; ++line)
            appendRow(table, line, tag, QString(400, QLatin1Char('n')));
        for (table.first(); !table.eof(); table.next()) {
            if (table.field(fld::fGyoNo).asInteger() % 10 != 0)
                continue;
            table.edit();
            table.field(fld::fMei).setAsString(tag);
            table.post();
        }
        if (table.findKey({"A", 0, 5}))
            table.deleteRecord();
        if (table.recordCount() != 299)
            throw DatabaseError(QStringLiteral("the transaction does not see its own rows"));
    };
    changeTable(masterFirst ? *master : *work, QStringLiteral("new"));
    changeTable(masterFirst ? *work : *master, QStringLiteral("new"));
    transaction.commit();
}

void makeChange(const TwoFolders& folders, bool masterFirst)
{
    makeChange(folders, ChangeWay{masterFirst});
}

/// What a table file holds, read through a connection of its own after everything closed (a
/// file a killed process left is put back as the program opens it first).
QByteArray contentOf(const QString& path)
{
    const QByteArray integrity = rova::test::integrityOf(path);
    if (integrity != "ok")
        return integrity;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    cp932collation::install(db);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    sqlite3_stmt* read = nullptr;
    sqlite3_prepare_v2(db, "SELECT fGyoNo, fMei, fMemo FROM DB ORDER BY fGyoNo", -1, &read, nullptr);
    int rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        ++rows;
        for (int column = 0; column < 3; ++column)
            hash.addData(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read, column))));
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return integrity + ' ' + QByteArray::number(rows) + ' ' + hash.result().toHex();
}

/// Makes both folders known to this process as a workstation's sessions make the folders of
/// their aliases known: a journal of one naming the other's files is then found.
void knowFolders(const TwoFolders& folders)
{
    Session aliases(QStringLiteral("Aliases"));
    aliases.setAlias(QStringLiteral("WORK"), folders.work);
    aliases.setAlias(QStringLiteral("MASTERS"), folders.masters);
}

/// Both files' contents, as a workstation that knows both folders finds them.
QByteArray stateOf(const TwoFolders& folders)
{
    knowFolders(folders);
    return contentOf(QDir(folders.work).filePath(kWorkTable)) + " | "
        + contentOf(QDir(folders.masters).filePath(kMasterTable));
}

/// The super-journals ("…-mj…") left in the two folders.
QStringList superJournalsIn(const TwoFolders& folders)
{
    QStringList left;
    for (const QString& folder : {folders.work, folders.masters})
        left << QDir(folder).entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden);
    return left;
}

QByteArray workPart(const QByteArray& state)
{
    return state.split('|').first().trimmed();
}

QByteArray masterPart(const QByteArray& state)
{
    return state.split('|').last().trimmed();
}

/// The master as another workstation finds it, which sees neither this workstation's work
/// folder nor, when `elsewhere`, the masters folder under the path this one uses: it opens the
/// master first, before this workstation starts again.
QByteArray masterSeenElsewhere(const TwoFolders& folders, bool elsewhere)
{
    const rova::test::OtherWorkstationView view(folders.work, folders.masters, elsewhere);
    return contentOf(QDir(view.sharedPath()).filePath(kMasterTable));
}

class WholeCommitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rova::test::LimitedDisk::install();
        seed(pristine);
        before = stateOf(pristine);
        const TwoFolders changed(dir.file(QStringLiteral("changed")));
        copyAll(pristine, changed);
        makeChange(changed, false);
        after = stateOf(changed);
        masterOnly = workPart(before) + " | " + masterPart(after);
        ASSERT_NE(before, after);
        ASSERT_TRUE(before.startsWith("ok ") && after.startsWith("ok "))
            << before.toStdString() << " / " << after.toStdString();
    }

    static void copyAll(const TwoFolders& from, const TwoFolders& to)
    {
        rova::test::copyFolderFiles(from.work, to.work);
        rova::test::copyFolderFiles(from.masters, to.masters);
    }

    /// A fresh copy of the seeded folders for one try.
    TwoFolders freshCopy(const QString& name)
    {
        const TwoFolders copy(dir.file(name));
        copyAll(pristine, copy);
        return copy;
    }

    /// Whether `state` is one a try may leave: before or after the change, or with the master's
    /// part alone where the work folder commits apart (`ownWork`).
    bool wholeState(const QByteArray& state, bool ownWork) const
    {
        return state == before || state == after || (ownWork && state == masterOnly);
    }

    rova::test::TempDir dir;
    TwoFolders pristine{dir.file(QStringLiteral("pristine"))};
    QByteArray before;
    QByteArray after;
    QByteArray masterOnly; ///< the work table as before, the master changed
};

} // namespace

// Free room swept in steps of 2 KiB from none until the change goes through, with either file
// written first: every try leaves both files as before with the disk-full message, or both
// changed without one.
// With the work folder the workstation's own, a refusal after the master committed leaves the
// master's change alone and says so, naming the master. No refusal leaves a super-journal.
TEST_F(WholeCommitTest, ADiskRunningOutLeavesEveryFileAsBeforeOrAllChanged)
{
    for (const ChangeWay way : {ChangeWay{false}, ChangeWay{true}, ChangeWay{false, true}}) {
        SCOPED_TRACE(way.text().toStdString());
        int attempt = 0;
        const int refused = rova::test::sweepFreeRoom(2048, [&] {
            const TwoFolders folders
                = freshCopy(QStringLiteral("try-%1-%2").arg(way.text()).arg(++attempt));
            QString refusal;
            try {
                makeChange(folders, way);
            } catch (const DatabaseError& e) {
                refusal = e.message();
            }
            const bool masterKept = refusal.contains(QStringLiteral("への変更は書き込まれました"));
            EXPECT_EQ(stateOf(folders), refusal.isEmpty() ? after : masterKept ? masterOnly : before)
                << refusal.toStdString();
            if (masterKept)
                EXPECT_THAT(refusal.toStdString(), HasSubstr(kMasterTable.toStdString()));
            EXPECT_TRUE(!masterKept || way.ownWork) << refusal.toStdString();
            if (!refusal.isEmpty())
                EXPECT_THAT(refusal.toStdString(), HasSubstr("ディスクの空きを増やしてから"));
            EXPECT_EQ(superJournalsIn(folders), QStringList());
            return refusal.isEmpty();
        });
        EXPECT_GT(refused, 10); // the sweep crossed the room the change needs
    }
}

// The master's file cannot be written: nothing of the change stays in the work folder either.
TEST_F(WholeCommitTest, AFileThatCannotBeWrittenTakesTheWholeChangeBack)
{
    for (const bool masterFirst : {false, true}) {
        const TwoFolders folders = freshCopy(QStringLiteral("readonly-%1").arg(masterFirst));
        QString refusal;
        {
            const rova::test::ReadOnlyPath readOnly(QDir(folders.masters).filePath(kMasterTable));
            if (readOnly.writable())
                GTEST_SKIP() << "this file system cannot make a file read-only";
            try {
                makeChange(folders, masterFirst);
            } catch (const DatabaseError& e) {
                refusal = e.message();
            }
        }
        EXPECT_THAT(refusal.toStdString(), HasSubstr(kMasterTable.toStdString()));
        EXPECT_EQ(stateOf(folders), before);
    }
}

// Another connection keeps reading the master while the change commits: the commit cannot
// take the master's lock, the work table's rows are taken back with the master's, and the
// message names the master.
TEST_F(WholeCommitTest, ALockNotHadTakesTheWholeChangeBack)
{
    const TwoFolders folders = freshCopy(QStringLiteral("locked"));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(QDir(folders.masters).filePath(kMasterTable)).constData(),
                  &reader, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    cp932collation::install(reader);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM DB;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    QString refusal;
    try {
        makeChange(folders, false);
    } catch (const DatabaseError& e) {
        refusal = e.message();
    }
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_THAT(refusal.toStdString(), HasSubstr("他のﾌﾟﾛｸﾞﾗﾑが使用中です"));
    // The message sends the user to the file another program keeps, not to the work table.
    EXPECT_THAT(refusal.toStdString(), HasSubstr(kMasterTable.toStdString()));
    EXPECT_EQ(stateOf(folders), before);
}

// Run by the next test in a child: makes the change in the folders named and is killed at
// the file change named.
TEST(WholeCommitChild, MakesTheChangeUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kKillVariable).split(QLatin1Char('|'));
    if (request.size() != 3)
        GTEST_SKIP() << "run by ProcessKilledAtAnyStepLeavesEveryFileAsBeforeOrAllChanged";
    rova::test::LimitedDisk::install();
    const TwoFolders folders(request[0]);
    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    makeChange(folders, ChangeWay::of(request[2]));
}

// The process making the change is killed at every change it makes to a file in turn, the
// commit's included: opened afterwards, the files hold the state before or the whole change,
// whether the first to open them reads only or writes.
TEST_F(WholeCommitTest, ProcessKilledAtAnyStepLeavesEveryFileAsBeforeOrAllChanged)
{
    for (const ChangeWay way : {ChangeWay{false}, ChangeWay{true}, ChangeWay{false, true}}) {
        SCOPED_TRACE(way.text().toStdString());
        QString root;
        const int kills = rova::test::killAtEveryStep(
            QStringLiteral("WholeCommitChild.MakesTheChangeUntilKilled"), kKillVariable,
            [&](int step) {
                root = dir.file(QStringLiteral("kill-%1-%2").arg(way.text()).arg(step));
                freshCopy(QStringLiteral("kill-%1-%2").arg(way.text()).arg(step));
                return QStringLiteral("%1|%2|%3").arg(root).arg(step).arg(way.text());
            },
            [&](bool finished) {
                const TwoFolders folders(root);
                knowFolders(folders);
                EXPECT_NO_THROW(tablefiles::definition(folders.masters, kMasterTable));
                EXPECT_NO_THROW(tablefiles::definition(folders.work, kWorkTable));
                const QByteArray state = stateOf(folders);
                EXPECT_TRUE(wholeState(state, way.ownWork)) << state.toStdString();
                if (finished)
                    EXPECT_EQ(state, after);
            });
        EXPECT_GT(kills, 20);
    }
}

// The masters are shared between workstations; the work folder is this workstation's own,
// held alone. A process killed at any step of a change that writes both: another workstation,
// which cannot see this workstation's work folder and may reach the masters folder under
// another path, opens the master before this one starts again; it finds the master as before or
// as after the change, never torn, and this workstation then finds its work table whole, as
// before the change or after it (as before where the master alone took it).
TEST_F(WholeCommitTest, ProcessKilledAtAnyStepLeavesEveryFileWholeWhateverAnotherWorkstationOpensFirst)
{
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "the masters folder at another path" : "at the same path");
        QString root;
        rova::test::killAtEveryStep(
            QStringLiteral("WholeCommitChild.MakesTheChangeUntilKilled"), kKillVariable,
            [&](int step) {
                root = dir.file(QStringLiteral("shared-%1-%2").arg(elsewhere).arg(step));
                freshCopy(QStringLiteral("shared-%1-%2").arg(elsewhere).arg(step));
                return QStringLiteral("%1|%2|%3").arg(root).arg(step).arg(ChangeWay{true, true}.text());
            },
            [&](bool) {
                const TwoFolders folders(root);
                const QByteArray master = masterSeenElsewhere(folders, elsewhere);
                EXPECT_TRUE(master == masterPart(before) || master == masterPart(after))
                    << master.toStdString();
                const QByteArray state = stateOf(folders);
                EXPECT_TRUE(wholeState(state, true)) << state.toStdString();
            });
    }
}

// An installation an earlier version left in the write-ahead log's mode, its last committed rows
// still in the log, with a guide's query opening the master first (the query's opening is one
// too): a process killed at any step of a change of both files leaves both as before, the log's
// rows included, or both changed.
TEST_F(WholeCommitTest, AnEarlierVersionsWriteAheadLogWithAQueryOpenTakesPartAsTheOthers)
{
    const TwoFolders inLog(dir.file(QStringLiteral("in-log")));
    {
        const TwoFolders live = freshCopy(QStringLiteral("in-log-live"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(live.masters).filePath(kMasterTable)).constData(), &db),
            SQLITE_OK);
        cp932collation::install(db);
        ASSERT_EQ(sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                      "UPDATE DB SET fMei = 'log' WHERE fGyoNo <= 3",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        copyAll(live, inLog);
        QFile::remove(QDir(inLog.masters).filePath(kMasterTable + QStringLiteral("-shm")));
        sqlite3_close(db);
    }
    ASSERT_GT(QFileInfo(QDir(inLog.masters).filePath(kMasterTable + QStringLiteral("-wal"))).size(), 0);
    const auto copyOfLog = [&](const QString& name) {
        const QString root = dir.file(name);
        copyAll(inLog, TwoFolders(root));
        return root;
    };
    const QByteArray logBefore = stateOf(TwoFolders(copyOfLog(QStringLiteral("log-before"))));
    ASSERT_NE(logBefore, before);
    const TwoFolders changed(copyOfLog(QStringLiteral("log-after")));
    makeChange(changed, ChangeWay{false, false, true});
    const QByteArray logAfter = stateOf(changed);
    QString root;
    const int kills = rova::test::killAtEveryStep(
        QStringLiteral("WholeCommitChild.MakesTheChangeUntilKilled"), kKillVariable,
        [&](int step) {
            root = copyOfLog(QStringLiteral("log-kill-%1").arg(step));
            return QStringLiteral("%1|%2|%3").arg(root).arg(step).arg(ChangeWay{false, false, true}.text());
        },
        [&](bool finished) {
            const QByteArray state = stateOf(TwoFolders(root));
            EXPECT_TRUE(state == logBefore || state == logAfter) << state.toStdString();
            if (finished)
                EXPECT_EQ(state, logAfter);
        });
    EXPECT_GT(kills, 20);
}

// Another program (an earlier version) sets the master back to the write-ahead log's mode while
// this process has it open, and keeps it open: a change of the master and a work table is
// refused whole, naming the master and why, and neither file changes.
TEST_F(WholeCommitTest, AMasterAnotherProgramHoldsInTheWriteAheadLogIsRefusedWhole)
{
    const TwoFolders folders = freshCopy(QStringLiteral("held-in-log"));
    {
        OpenTables tables(folders, QStringLiteral("Held"));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(QDir(folders.masters).filePath(kMasterTable)).constData(),
                      &other),
            SQLITE_OK);
        cp932collation::install(other);
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; SELECT count(*) FROM DB", nullptr, nullptr,
                      nullptr),
            SQLITE_OK);
        for (const bool masterFirst : {false, true}) {
            QString refusal;
            try {
                makeChange(folders, masterFirst);
            } catch (const DatabaseError& e) {
                refusal = e.message();
            }
            EXPECT_THAT(refusal.toStdString(), HasSubstr(kMasterTable.toStdString()));
            EXPECT_THAT(refusal.toStdString(), HasSubstr("WAL"));
        }
        sqlite3_close(other);
    }
    EXPECT_EQ(stateOf(folders), before);
}

/// Sets the journal mode of the table file `path` as an earlier version would, through a
/// connection of its own, closed again.
void setJournalMode(const QString& path, const char* mode)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, QByteArray("PRAGMA journal_mode=").append(mode).constData(), nullptr, nullptr,
        nullptr);
    sqlite3_close(db);
}

std::string journalModeOf(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt* mode = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr);
    std::string answer;
    if (sqlite3_step(mode) == SQLITE_ROW)
        answer = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    sqlite3_finalize(mode);
    sqlite3_close(db);
    return answer;
}

// A table file an earlier build kept in SQLite's write-ahead log is taken out of it when it is
// opened, so it takes part in the commit of several files as the others do.
TEST_F(WholeCommitTest, AFileKeptInTheWriteAheadLogTakesPartAsTheOthers)
{
    const TwoFolders folders = freshCopy(QStringLiteral("wal"));
    const QString master = QDir(folders.masters).filePath(kMasterTable);
    setJournalMode(master, "WAL");
    {
        const rova::test::FreeBytesLimit limit(64 * 1024);
        EXPECT_THROW(makeChange(folders, false), DatabaseError);
    }
    EXPECT_EQ(stateOf(folders), before);
    makeChange(folders, false);
    EXPECT_EQ(stateOf(folders), after);
    EXPECT_EQ(journalModeOf(master), "delete");
}

// The start's look for damaged work tables opens a table as every opening does: one an earlier
// version left in the write-ahead log leaves it before the look plays back any journal.
TEST_F(WholeCommitTest, TheLookForDamageOpensATableAsEveryOpeningDoes)
{
    const TwoFolders folders = freshCopy(QStringLiteral("looked"));
    const QString work = QDir(folders.work).filePath(kWorkTable);
    setJournalMode(work, "WAL");
    ASSERT_EQ(journalModeOf(work), "wal");
    EXPECT_FALSE(tablefiles::isDamaged(folders.work, kWorkTable));
    EXPECT_EQ(journalModeOf(work), "delete");
}


/// Whether the journal at `path` is one SQLite plays back: its header written and synced (an
/// unsynced one starts with zeros).
bool isHotJournal(const QString& path)
{
    QFile journal(path);
    return journal.open(QIODevice::ReadOnly) && journal.read(1) == QByteArray(1, char(0xd9));
}

// A process killed in a commit leaves a journal in the masters folder, which this user may only
// read: opening a master there says that an unfinished change waits there and who can put it
// back, not that the file cannot be written; the journal stays for a user who may write.
TEST_F(WholeCommitTest, AnUnfinishedChangeInAFolderThisUserMayOnlyReadIsNamedAsSuch)
{
    QString root;
    bool journalLeft = false;
    for (int step = 1; step < 400 && !journalLeft; ++step) {
        root = dir.file(QStringLiteral("left-%1").arg(step));
        freshCopy(QStringLiteral("left-%1").arg(step));
        const auto child = rova::test::startChildTest(
            QStringLiteral("WholeCommitChild.MakesTheChangeUntilKilled"), kKillVariable,
            QStringLiteral("%1|%2|%3").arg(root).arg(step).arg(ChangeWay{true}.text()));
        ASSERT_TRUE(rova::test::waitForEnd(*child));
        ASSERT_EQ(child->exitStatus(), QProcess::CrashExit) << "no step left a journal";
        journalLeft = isHotJournal(QDir(TwoFolders(root).masters).filePath(kMasterTable + QStringLiteral("-journal")));
    }
    ASSERT_TRUE(journalLeft);
    const TwoFolders folders(root);
    const QString journal = QDir(folders.masters).filePath(kMasterTable + QStringLiteral("-journal"));
    QString refusal;
    {
        const rova::test::ReadOnlyPath table(QDir(folders.masters).filePath(kMasterTable));
        const rova::test::ReadOnlyPath folder(folders.masters);
        if (folder.writable())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        try {
            Session session(QStringLiteral("Reader"));
            session.setAlias(QStringLiteral("MASTERS"), folders.masters);
            openTable(session, QStringLiteral("MASTERS"), kMasterTable);
        } catch (const DatabaseError& e) {
            refusal = e.message();
        }
    }
    EXPECT_THAT(refusal.toStdString(), HasSubstr("途中で終わった変更が残っています"));
    EXPECT_THAT(refusal.toStdString(), HasSubstr(kMasterTable.toStdString()));
    EXPECT_GT(QFileInfo(journal).size(), 0);
    EXPECT_TRUE(wholeState(stateOf(folders), false));
}

// A masters folder copied with file tools, its lock folder and so its id taken along: one
// process using both would take the journals of one for the other's, so the second is refused,
// naming both folders, before anything is read or written.
TEST_F(WholeCommitTest, TwoFoldersWithOneIdAreRefusedNamingBoth)
{
    const TwoFolders folders = freshCopy(QStringLiteral("first"));
    EXPECT_NO_THROW(tablefiles::definition(folders.masters, kMasterTable));
    const QString copy = dir.file(QStringLiteral("copied-masters"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), folders.masters, copy}), 0);
    ASSERT_TRUE(QFileInfo::exists(QDir(copy).filePath(QStringLiteral(".rova6-locks/FOLDER.id"))));
    QString refusal;
    try {
        Session session(QStringLiteral("Copy"));
        session.setAlias(QStringLiteral("MASTERS"), copy);
        openTable(session, QStringLiteral("MASTERS"), kMasterTable);
    } catch (const DatabaseError& e) {
        refusal = e.message();
    }
    EXPECT_THAT(refusal.toStdString(), HasSubstr(folders.masters.toStdString()));
    EXPECT_THAT(refusal.toStdString(), HasSubstr(copy.toStdString()));
    EXPECT_THAT(refusal.toStdString(), HasSubstr("同じﾌｫﾙﾀﾞ ID"));
}

// A folder id file damaged, emptied or replaced by a link or a folder since it was made: the
// folder would go on without an id, its journals naming this workstation's own path, so a table
// there is refused naming the file, which is left as it is, before anything is read or written.
TEST_F(WholeCommitTest, ADamagedFolderIdIsRefusedNamingItsFile)
{
    const TwoFolders other = freshCopy(QStringLiteral("other"));
    EXPECT_NO_THROW(tablefiles::definition(other.masters, kMasterTable));
    const QString otherId = QDir(other.masters).filePath(QStringLiteral(".rova6-locks/FOLDER.id"));
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> damages{
        {"emptied", [](const QString& id) { rova::test::writeFile(id, {}); }},
        {"half", [](const QString& id) { rova::test::writeFile(id, "0123456789abcdef"); }},
        {"not hex", [](const QString& id) { rova::test::writeFile(id, QByteArray(32, 'z')); }},
        {"a link", [&](const QString& id) { ASSERT_TRUE(QFile::link(otherId, id)); }},
        {"a folder", [](const QString& id) { ASSERT_TRUE(QDir().mkpath(id)); }},
    };
    for (const auto& [kind, damage] : damages) {
        SCOPED_TRACE(kind);
        const TwoFolders folders = freshCopy(QStringLiteral("damaged-%1").arg(QString::fromLatin1(kind)));
        const QString id = QDir(folders.masters).filePath(QStringLiteral(".rova6-locks/FOLDER.id"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(id).path()));
        damage(id);
        const QFileInfo damaged(id);
        QString refusal;
        try {
            Session session(QStringLiteral("Damaged"));
            session.setAlias(QStringLiteral("MASTERS"), folders.masters);
            openTable(session, QStringLiteral("MASTERS"), kMasterTable);
        } catch (const DatabaseError& e) {
            refusal = e.message();
        }
        EXPECT_THAT(refusal.toStdString(), HasSubstr(id.toStdString()));
        EXPECT_THAT(refusal.toStdString(), HasSubstr("壊れています"));
        EXPECT_EQ(QFileInfo(id).size(), damaged.size());
        EXPECT_EQ(QFileInfo(id).isSymLink(), damaged.isSymLink());
    }
}

// A bulk change keeps its pages in memory until the commit, in a file joined to the carrier's
// transaction as in the carrier's own: another connection (the backup thread, another
// workstation) still reads the file as it was, not refused for a lock, until the commit.
TEST(WholeCommitBulk, AFileWrittenInBulkStaysReadableUntilTheCommitWhicheverCarries)
{
    rova::test::TempDir dir;
    const TwoFolders folders(dir.path());
    seed(folders);
    for (const bool bulkInCarrier : {true, false}) {
        SCOPED_TRACE(bulkInCarrier ? "bulk in the carrier" : "bulk in a joined file");
        OpenTables tables(folders, QStringLiteral("Bulk"));
        auto& work = tables.work;
        auto& master = tables.master;
        Transaction transaction;
        if (!bulkInCarrier)
            appendRow(*work, 1000, QStringLiteral("carrier"), QString());
        // About 5 MiB of rows: a third of what the carrier keeps in memory.
        for (int line = 1001; line <= 4000; ++line)
            appendRow(*master, line, QStringLiteral("bulk"), QString(1500, QLatin1Char('b')));
        if (bulkInCarrier)
            appendRow(*work, 1000, QStringLiteral("joined"), QString());
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open_v2(
                      QFile::encodeName(QDir(folders.masters).filePath(kMasterTable)).constData(),
                      &reader, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
        cp932collation::install(reader);
        EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM DB", nullptr, nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(reader);
        sqlite3_close(reader);
        transaction.rollback();
    }
}


/// The environment variable that asks a child to empty two table files and be killed at a step.
constexpr const char* kEmptyKillVariable = "ROVA_EMPTY_AS_ONE_KILL";

/// The rows of the table file at `path` (contentOf's count).
QByteArray rowsOf(const QString& path)
{
    return contentOf(path).split(' ').value(1);
}

// Run by the next test in a child: empties both tables of the folder named and is killed at
// the file change named.
TEST(WholeCommitChild, EmptiesBothTablesUntilKilled)
{
    const QStringList request = qEnvironmentVariable(kEmptyKillVariable).split(QLatin1Char('|'));
    if (request.size() != 2)
        GTEST_SKIP() << "run by ProcessKilledWhileEmptyingClosedFilesEmptiesAllOrNone";
    rova::test::LimitedDisk::install();
    rova::test::LimitedDisk::killAtStep(request[1].toLongLong());
    tablefiles::empty(request[0], QStringList{kWorkTable, kMasterTable});
}

// Two closed table files of one folder are emptied together, the first one still in the
// write-ahead log's mode an earlier build left it in: killed at any step, both files keep
// their rows or both are empty.
TEST(WholeCommitEmpty, ProcessKilledWhileEmptyingClosedFilesEmptiesAllOrNone)
{
    rova::test::TempDir dir;
    const TwoFolders pristine(dir.file(QStringLiteral("pristine")));
    seed(pristine);
    rova::test::copyFolderFiles(pristine.masters, pristine.work);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(QDir(pristine.work).filePath(kWorkTable)).constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QString folder;
    const int kills = rova::test::killAtEveryStep(
        QStringLiteral("WholeCommitChild.EmptiesBothTablesUntilKilled"), kEmptyKillVariable,
        [&](int step) {
            folder = dir.file(QStringLiteral("empty-%1").arg(step));
            rova::test::copyFolderFiles(pristine.work, folder);
            return QStringLiteral("%1|%2").arg(folder).arg(step);
        },
        [&](bool finished) {
            const QByteArray work = rowsOf(QDir(folder).filePath(kWorkTable));
            const QByteArray master = rowsOf(QDir(folder).filePath(kMasterTable));
            EXPECT_EQ(work, master) << "rows left: " << work.toStdString() << " and "
                                    << master.toStdString();
            if (finished) {
                EXPECT_EQ(work, "0");
            }
        });
    EXPECT_GT(kills, 3);
}

// Free room swept from none until emptying two closed table files together goes through:
// every refusal leaves both files with their rows and no super-journal beside them.
TEST(WholeCommitEmpty, ADiskRunningOutWhileEmptyingClosedFilesLeavesNoSuperJournal)
{
    rova::test::LimitedDisk::install();
    rova::test::TempDir dir;
    const QString pristine = dir.file(QStringLiteral("pristine"));
    QDir().mkpath(pristine);
    tablefiles::create(pristine, linesDef());
    tablefiles::create(pristine, masterDef());
    {
        Session session(QStringLiteral("Seed"));
        session.setAlias(QStringLiteral("WORK"), pristine);
        for (const QString& name : {kWorkTable, kMasterTable})
            appendRow(*openTable(session, QStringLiteral("WORK"), name), 1, QStringLiteral("old"), QString());
    }
    const QByteArray rows = rowsOf(QDir(pristine).filePath(kWorkTable));
    int attempt = 0;
    // Fine steps: the super-journal is left only where its name no longer fits into a journal.
    const int refused = rova::test::sweepFreeRoom(128, [&] {
        const QString folder = dir.file(QStringLiteral("empty-%1").arg(++attempt));
        rova::test::copyFolderFiles(pristine, folder);
        bool emptied = true;
        try {
            tablefiles::empty(folder, QStringList{kWorkTable, kMasterTable});
        } catch (const DatabaseError&) {
            emptied = false;
        }
        const QByteArray expected = emptied ? QByteArray("0") : rows;
        EXPECT_EQ(rowsOf(QDir(folder).filePath(kWorkTable)), expected);
        EXPECT_EQ(rowsOf(QDir(folder).filePath(kMasterTable)), expected);
        EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden),
            QStringList());
        return emptied;
    });
    EXPECT_GT(refused, 3); // the sweep crossed the room emptying needs
}

} // namespace rova::db::test
