// A work table found damaged at start, whatever damaged it, never stops the program: the start
// makes it again and names the estimates the run before had open, with their files and backup
// copies, since their unsaved changes are gone. The work tables are whole afterwards.

#include "app/datamodulestartup.h"
#include "app/defaultinstallation.h"
#include "app/startuptag.h"
#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/filebytes.h"
#include "support/integritycheck.h"
#include "support/tempdir.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sqlite3.h>

#include <functional>

using namespace rova;
using namespace rova::app;
using namespace rova::documents;
using namespace Qt::StringLiterals;

namespace {

namespace schema = model::schema;

const char* const kWorkTables[] = {schema::kHeaderTable, schema::kWorkItemsTable,
    schema::kLinesTable, schema::kMemoTable, schema::kGridLayoutTable};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// Runs `sql` on the table file `path` through a connection of its own.
void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

/// Two of the file's indexes made to share one tree, as a commit torn between their pages
/// leaves them: each says it holds rows the other has.
void breakAnIndex(const QString& path)
{
    runSql(path,
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_master SET rootpage = (SELECT rootpage FROM sqlite_master"
        " WHERE type = 'index' ORDER BY name DESC LIMIT 1) WHERE name = (SELECT name"
        " FROM sqlite_master WHERE type = 'index' ORDER BY name LIMIT 1);");
}

void overwriteMiddle(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(file.size() / 3);
    file.write(QByteArray(file.size() / 3, 'x'));
}

void cutTo(const QString& path, qint64 size)
{
    ASSERT_TRUE(QFile::resize(path, size));
}

/// A rollback journal beside the file, as a killed commit leaves one, whose page 1 plays back
/// as bytes of no database: the file's first opening puts them in.
void leaveGarbageJournal(const QString& path)
{
    const QByteArray file = rova::test::readFile(path);
    const quint32 pageSize = qFromBigEndian<quint16>(file.constData() + 16);
    const QByteArray page(int(pageSize), 'G');
    constexpr quint32 nonce = 0x1234;
    quint32 checksum = nonce;
    for (quint32 i = pageSize - 200; i > 0 && i < pageSize; i -= 200)
        checksum += quint8(page[i]);
    const auto word = [](quint32 value) {
        QByteArray bytes(4, 0);
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray journal = QByteArray::fromHex("d9d505f920a163d7") + word(1) + word(nonce)
        + word(quint32(file.size() / pageSize)) + word(512) + word(pageSize);
    journal.resize(512, '\0');
    journal += word(1) + page + word(checksum);
    rova::test::writeFile(path + u"-journal"_s, journal);
}

/// An automatic backup copy, modified `daysAgo` days before now.
void writeBackup(const QString& path, int daysAgo)
{
    rova::test::writeFile(path, "backup");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(
        QDateTime::currentDateTime().addDays(-daysAgo), QFileDevice::FileModificationTime);
}

class DamagedWorkTablesTest : public ::testing::Test {
protected:
    /// The installation after a first start, as a killed run left its work folder: estimate
    /// 見積A from its file, a new one never saved, the amount setting's trial copy; the lines
    /// of 見積A, and backup copies in the backup folder.
    DamagedWorkTablesTest()
    {
        start();
        model::appendRows(work(), QString::fromLatin1(schema::kHeaderTable),
            {{{fld::fMisNo, u"FrmMis"_s}, {fld::fPass, estimateA()}, {fld::fKMei, u"A工事"_s}},
                {{fld::fMisNo, u"FrmMis_1"_s}, {fld::fKMei, u"新築工事"_s}},
                {{fld::fMisNo, u"FrmMis_zzz"_s}, {fld::fPass, estimateA()}}});
        QList<QVariantMap> lines;
        for (int gyoNo = 1; gyoNo <= 400; ++gyoNo)
            lines.append({{fld::fMisNo, u"FrmMis"_s}, {fld::fKouNo, 0}, {fld::fGyoNo, gyoNo},
                {fld::fMei, u"明細の名前%1"_s.arg(gyoNo)}});
        model::appendRows(work(), QString::fromLatin1(schema::kLinesTable), lines);
        writeBackup(backup(u"~=見積A 1216_090000.qi6"_s), 3);
        writeBackup(backup(u"~=見積A 1217_101010 (2).qi6"_s), 2);
        writeBackup(backup(u"~=見積AB 1218_101010.qi6"_s), 1);
    }

    /// What SQLite finds in a copy of the table file `path` and the journal beside it (the
    /// check of the file itself would play the journal back).
    QString integrityOfACopy(const QString& path) const
    {
        const QString copy = temp.file(u"probe.DB"_s);
        for (const QString& suffix : {QString(), u"-journal"_s}) {
            QFile::remove(copy + suffix);
            QFile::copy(path + suffix, copy + suffix);
        }
        return test::rawIntegrityOf(copy);
    }

    QString work() const { return installation.workFolder(); }
    QString tablePath(const char* name) const
    {
        return QDir(work()).filePath(QString::fromLatin1(name));
    }
    QString backup(const QString& name) const
    {
        return QDir(installation.backupFolder()).filePath(name);
    }
    QString estimateA() const
    {
        return QDir(installation.estimatesFolder()).filePath(u"見積A.qi6"_s);
    }

    /// Starts the data module, which must go on; what it said.
    std::vector<ui::MessageRecord> start()
    {
        test::UiScript ui;
        ui.answer(ui::MsgResult::Ok);
        DataModule module(options);
        EXPECT_EQ(StartDataModule(module), tagContinue);
        ui.withdrawAnswers();
        return ui.messages();
    }

    /// Every work table whole and empty, read through a cursor as the program reads it.
    void expectWholeAndEmpty()
    {
        db::Session session;
        for (const char* name : kWorkTables) {
            EXPECT_EQ(test::rawIntegrityOf(tablePath(name)), u"ok"_s) << name;
            db::Table table(session);
            table.setDatabaseName(work());
            table.setTableName(QString::fromLatin1(name));
            table.open();
            EXPECT_EQ(table.recordCount(), 0) << name;
        }
    }

    test::TempDir temp;
    StartupOptions options = StartupOptions::inFolder(temp.path());
    DefaultInstallation installation{options.installationRoot};
};

// The lines' table damaged every way a file can be: each start goes on, names the table and
// the two estimates the user had open (not the trial's copy), each with its file or 工事名 and
// its newest backup copy; the next start says nothing.
TEST_F(DamagedWorkTablesTest, EveryKindOfDamageIsMadeGoodAndTheLostEstimatesNamed)
{
    const QString lines = tablePath(schema::kLinesTable);
    const QString told = u"次の作業用のテーブルが壊れていたため、作り直しました。\r\n"_s
        + native(lines)
        + u"\r\n\r\n前回のﾛｳﾞｧ6が開いていた見積書の、保存していない変更は失われました。\r\n"
          "見積ﾌｧｲﾙか、その自動ﾊﾞｯｸｱｯﾌﾟを開き直してください。\r\n・"_s
        + native(estimateA()) + u"\r\n　自動ﾊﾞｯｸｱｯﾌﾟ: "_s
        + native(backup(u"~=見積A 1217_101010 (2).qi6"_s))
        + u"\r\n・保存していない見積書 (工事名: 新築工事)\r\n　自動ﾊﾞｯｸｱｯﾌﾟ: ﾌｫﾙﾀﾞ '"_s
        + native(installation.backupFolder()) + u"' の新しいもの"_s;
    const struct {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"a malformed page", [&] { overwriteMiddle(lines); }},
        {"a broken index", [&] { breakAnIndex(lines); }},
        {"a file that is no table", [&] { test::writeFile(lines, QByteArray(8192, 'x')); }},
        {"a file of no length", [&] { cutTo(lines, 0); }},
        {"a cut file", [&] { cutTo(lines, QFileInfo(lines).size() / 2); }},
        {"a journal that plays back into garbage", [&] { leaveGarbageJournal(lines); }},
    };
    const QByteArray whole = test::readFile(lines);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::writeFile(lines, whole);
        c.damage();
        ASSERT_TRUE(QFileInfo(lines).size() == 0 || integrityOfACopy(lines) != u"ok"_s)
            << "not damaged"; // a file of no length is a database without tables
        const std::vector<ui::MessageRecord> said = start();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].kind, ui::MsgKind::Warning);
        EXPECT_EQ(said[0].text, told);
        expectWholeAndEmpty();
        EXPECT_TRUE(start().empty());
        model::appendRows(work(), QString::fromLatin1(schema::kHeaderTable),
            {{{fld::fMisNo, u"FrmMis"_s}, {fld::fPass, estimateA()}, {fld::fKMei, u"A工事"_s}},
                {{fld::fMisNo, u"FrmMis_1"_s}, {fld::fKMei, u"新築工事"_s}}});
    }
}

// A damaged header table tells nothing of the estimates that were open: the user is told so
// and where the backup copies are.
TEST_F(DamagedWorkTablesTest, ADamagedHeaderSaysTheEstimatesCannotBeKnown)
{
    const QString header = tablePath(schema::kHeaderTable);
    test::writeFile(header, QByteArray(8192, 'x'));
    const std::vector<ui::MessageRecord> said = start();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text,
        u"次の作業用のテーブルが壊れていたため、作り直しました。\r\n"_s + native(header)
            + u"\r\n\r\n前回のﾛｳﾞｧ6が開いていた見積書の、保存していない変更は失われました。\r\n"
              "見積ﾌｧｲﾙか、その自動ﾊﾞｯｸｱｯﾌﾟを開き直してください。\r\n"
              "開いていた見積書は、壊れたテーブルから読み取れません。自動ﾊﾞｯｸｱｯﾌﾟはﾌｫﾙﾀﾞ '"_s
            + native(installation.backupFolder()) + u"' にあります。"_s);
    expectWholeAndEmpty();
}

} // namespace
