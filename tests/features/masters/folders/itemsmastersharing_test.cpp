// Items masters shared between programs and workstations, as the tool's price-book import with
// --out meets them: a master another program has open is never replaced under it, what killed
// replacements left is cleared, and every message names the user's master.

#include "../itemsmasterfixture.h"

#include "features/masters/folders/itemsmasterfiles.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "support/filebytes.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace rova::masters::test {
namespace {

using namespace Qt::StringLiterals;

/// "テーブル '<folder>/Q8HINMEI.DB' は他のﾌﾟﾛｸﾞﾗﾑが使用中です。…" for the master of `folder`, as
/// the tool writes it: on one line, the message's line break a blank.
QString inUseElsewhere(const QString& folder)
{
    return u"テーブル '%1' は他のﾌﾟﾛｸﾞﾗﾑが使用中です。 しばらく待ってから、やり直してください。"_s.arg(
        QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(model::schema::kItemsTable))));
}

/// The item codes of the items table in `folder`, read through a connection of its own (not
/// the one this program shares between its cursors): what the folder's file holds.
QList<int> codesInTheFolder(const QString& folder)
{
    db::Session reader;
    reader.setPrivateConnections(true);
    db::Table items(reader);
    items.setDatabaseName(folder);
    items.setTableName(QString::fromLatin1(model::schema::kItemsTable));
    items.open();
    QList<int> codes;
    for (items.first(); !items.eof(); items.next())
        codes << items.field(fld::fCD).asInteger();
    return codes;
}

QStringList stagingFoldersIn(const QString& folder)
{
    return QDir(folder).entryList({u".~rova-*"_s}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ItemsMasterSharingTest : public ItemsMasterTest {
protected:
    QString items() const { return folder.file(u"items"_s); }

    /// The 建設物価 import of an empty price book into a copy of `master`, put back as `out`.
    ToolRun importInto(const QString& master, const QString& out, const QStringList& before = {})
    {
        const QString file = folder.file(u"kb.csv"_s);
        rova::test::writeFile(file, "h,1,2,3,4,5,6,7,8,9,10,11\r\n");
        return runToolForOutcome(before
            + QStringList{u"import"_s, u"--kind"_s, u"kb"_s, file, u"--master"_s, master, u"--out"_s, out});
    }

    void closeTables()
    {
        itemTable.reset();
        setTable.reset();
    }
};

// This program has the master open and goes on writing to it while the tool tries to replace
// it: the tool refuses, naming the master, and every item stays in the folder's file.
TEST_F(ItemsMasterSharingTest, TheToolNeverReplacesAMasterAnotherProgramHasOpen)
{
    addItem(9001, u"管"_s);
    const ToolRun refused = importInto(items(), items());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(inUseElsewhere(items()))) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(u".~rova"_s));
    EXPECT_FALSE(refused.out.contains(u"読込件数"_s)) << "no counts of an import that was refused";
    addItem(9002, u"弁"_s);
    EXPECT_EQ(codesInTheFolder(items()), (QList<int>{9001, 9002}));
    EXPECT_TRUE(stagingFoldersIn(items()).isEmpty());

    closeTables();
    EXPECT_EQ(importInto(items(), items()).exitCode, 0);
    EXPECT_EQ(codesInTheFolder(items()), (QList<int>{9001, 9002}));
}

// This program has the master open when its lock place is spoilt (the lock folder's name taken
// by a file, the items' lock file's by a folder): the tool cannot take the lock, so it refuses
// as it does for a master in use, naming the master's folder, and the items this program
// writes stay in the folder's file.
TEST_F(ItemsMasterSharingTest, TheToolNeverReplacesAMasterWhoseLockCannotBeTaken)
{
    const QString locks = QDir(items()).filePath(u".rova6-locks"_s);
    const QString itemsLock = locks + u"/Q8HINMEI.DB.lock"_s;
    const struct {
        const char* what;
        QString cause;
        std::function<void()> spoil;
        std::function<void()> mend;
    } cases[] = {
        {"lock folder taken by a file", locks + u": ﾌｫﾙﾀﾞではありません"_s,
            [&] {
                QDir().rename(locks, folder.file(u"held-locks"_s));
                rova::test::writeFile(locks, "x");
            },
            [&] {
                QFile::remove(locks);
                QDir().rename(folder.file(u"held-locks"_s), locks);
            }},
        {"lock file taken by a folder", itemsLock + u": 同じ名前のﾌｫﾙﾀﾞがあります"_s,
            [&] {
                QFile::rename(itemsLock, locks + u"/held.lock"_s);
                QDir().mkpath(itemsLock);
            },
            [&] {
                QDir().rmdir(itemsLock);
                QFile::rename(locks + u"/held.lock"_s, itemsLock);
            }},
    };
    int code = 9001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addItem(code, u"管"_s);
        const QList<int> before = codesInTheFolder(items());
        c.spoil();
        const ToolRun refused = importInto(items(), items());
        c.mend();
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(
            u"テーブル '%1' をロックできません: %2。 ﾌｫﾙﾀﾞ '%3' の .rova6-locks を確かめてから、やり直してください。"_s
                .arg(QDir::toNativeSeparators(
                         QDir(items()).filePath(QString::fromLatin1(model::schema::kItemsTable))),
                    QDir::toNativeSeparators(c.cause), QDir::toNativeSeparators(items()))))
            << refused.err.toStdString();
        EXPECT_FALSE(refused.out.contains(u"読込件数"_s))
            << "no counts of an import that was refused";
        addItem(code + 1, u"弁"_s);
        EXPECT_EQ(codesInTheFolder(items()), before + QList<int>{code + 1});
        EXPECT_TRUE(stagingFoldersIn(items()).isEmpty());
        code += 100;
    }
}

// A replacement killed on this or another workstation left its staging folder in the user's
// master folder (with its lock file, or without one from an older run); the next replacement
// clears them.
TEST_F(ItemsMasterSharingTest, WhatAKilledReplacementLeftGoesWithTheNext)
{
    closeTables();
    const QString killed = QDir(items()).filePath(u".~rova-Kill01"_s);
    QDir().mkpath(killed + u"/.old"_s);
    rova::test::writeFile(killed + u"/.lock"_s, {});
    rova::test::writeFile(killed + u"/Q8HINMEI.DB"_s, QByteArray(4096, 'x'));
    rova::test::writeFile(killed + u"/.old/1"_s, "old");
    const QString older = QDir(items()).filePath(u".~rova-Old001"_s);
    QDir().mkpath(older);
    rova::test::writeFile(older + u"/Q7HIMST.DB"_s, QByteArray(4096, 'y'));
    EXPECT_EQ(importInto(items(), items()).exitCode, 0);
    EXPECT_EQ(stagingFoldersIn(items()), QStringList());
}

/// Another program's write transaction on the items table of `folder`, held while it lives; in
/// the rollback journal a network folder uses, it keeps every reader out.
class WritingProgram {
public:
    explicit WritingProgram(const QString& folder)
    {
        const QString file = QDir(folder).filePath(QString::fromLatin1(model::schema::kItemsTable));
        sqlite3_open(QFile::encodeName(file).constData(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~WritingProgram() { sqlite3_close(db_); }
    WritingProgram(const WritingProgram&) = delete;
    WritingProgram& operator=(const WritingProgram&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// A master the tool cannot read is named as the user's master, never by the tool's own copy of
// it; SQLite's English goes to the log the user asks for, not to the terminal.
TEST_F(ItemsMasterSharingTest, AMasterThatCannotBeReadIsNamedAsTheUsersOwn)
{
    closeTables();
    const struct {
        const char* what;
        const char* says;
        std::function<std::shared_ptr<void>(const QString&)> spoil;
    } cases[] = {
        {"written by another program", "は他のﾌﾟﾛｸﾞﾗﾑが使用中です",
            [](const QString& master) { return std::make_shared<WritingProgram>(master); }},
        {"damaged", "は壊れているか",
            [](const QString& master) {
                rova::test::writeFile(
                    QDir(master).filePath(QString::fromLatin1(model::schema::kItemsTable)),
                    QByteArray(8192, 'x'));
                return std::shared_ptr<void>();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString master = folder.file(QString::fromLatin1(c.what));
        QDir().mkpath(master);
        ItemsMasterFiles::copy(items(), master);
        const std::shared_ptr<void> spoilt = c.spoil(master);
        const QString log = folder.file(u"log.txt"_s);
        const ToolRun run = importInto(master, folder.file(u"out"_s), {u"--log"_s, log});
        EXPECT_EQ(run.exitCode, 1);
        const QString named = u"テーブル '%1' "_s.arg(QDir::toNativeSeparators(
            QDir(master).filePath(QString::fromLatin1(model::schema::kItemsTable))));
        EXPECT_TRUE(run.err.contains(named + QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_FALSE(run.err.contains(u".~rova"_s));
        EXPECT_FALSE(run.err.contains(u"SQLite"_s));
        EXPECT_TRUE(QString::fromUtf8(rova::test::readFile(log)).contains(u"SQLite"_s));
    }
}

} // namespace
} // namespace rova::masters::test
