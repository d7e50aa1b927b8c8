// What the user is told when SQLite fails: the table file, what happened in the program's
// words and what to do; SQLite's own text goes to the log only.

#include "dbfixture.h"

#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"
#include "support/filebytes.h"

#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <functional>

namespace rova::db::test {
namespace {

using namespace Qt::StringLiterals;

/// Collects the warnings written to the log while it lives.
class LogCapture {
public:
    LogCapture()
    {
        collected().clear();
        previous_ = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QString text() { return collected(); }

private:
    static QString& collected()
    {
        static QString text;
        return text;
    }
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        collected() += QString::fromLatin1(context.category) + u": "_s + message + u'\n';
    }
    QtMessageHandler previous_;
};

// Every result code a user can meet says what to do; none shows SQLite's English.
TEST(SqliteFailureMessage, SaysWhatHappenedToWhichTableAndWhatToDo)
{
    const QString path = QStringLiteral("/data/work/Q8MEISAI.DB");
    const struct {
        int code;
        int systemError;
        const char* libraryText;
        const char* says;
    } cases[] = {
        {SQLITE_FULL, 0, "database or disk is full", "ディスクの空き領域が足りません"},
        {SQLITE_IOERR_WRITE, EIO, "disk I/O error", "読み書きに失敗しました"},
        {SQLITE_IOERR_WRITE, EFBIG, "disk I/O error", "(ﾌｧｲﾙが大きすぎます)"},
        {SQLITE_BUSY, 0, "database is locked", "他のﾌﾟﾛｸﾞﾗﾑが使用中です"},
        {SQLITE_LOCKED, 0, "database table is locked", "しばらく待ってから"},
        {SQLITE_TOOBIG, 0, "string or blob too big", "データが大きすぎます"},
        {SQLITE_READONLY, EROFS, "attempt to write a readonly database", "読み取り専用"},
        {SQLITE_CANTOPEN, EACCES, "unable to open database file", "アクセスが許可されていません"},
        {SQLITE_ERROR, 0, "no such table: rova_schema", "壊れているか"},
        {SQLITE_NOTADB, 0, "file is not a database", "このﾌﾟﾛｸﾞﾗﾑのテーブルではありません"},
        {SQLITE_CORRUPT, 0, "database disk image is malformed", "ﾊﾞｯｸｱｯﾌﾟから戻して"},
        {SQLITE_ERROR, 0, "no such collation sequence: X", "読み書きできません (ｴﾗｰｺｰﾄﾞ 1)"},
    };
    for (const auto& c : cases) {
        const QString message = sqliteFailureMessage(
            {c.code, path, QString::fromLatin1(c.libraryText), c.systemError});
        EXPECT_TRUE(message.contains(u"テーブル '"_s + path + u"'"_s)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_FALSE(message.contains(QString::fromLatin1(c.libraryText))) << message.toStdString();
    }
}

// A folder or a table on a read-only drive is said once: what cannot be done, then where the
// path is, not "cannot be written" twice.
TEST(SqliteFailureMessage, AReadOnlyDriveIsSaidWithoutRepeatingWhatCannotBeDone)
{
    const QString path = QStringLiteral("/mnt/disc/work/Q8MEISAI.DB");
    const QString messages[] = {
        folderNotWritableMessage(QStringLiteral("/mnt/disc/work"), EROFS),
        sqliteFailureMessage(
            {SQLITE_READONLY, path, u"attempt to write a readonly database"_s, EROFS}),
    };
    for (const QString& message : messages) {
        EXPECT_EQ(message.count(u"書き込めません"_s), 1) << message.toStdString();
        EXPECT_TRUE(message.contains(u" (読み取り専用のﾄﾞﾗｲﾌﾞにあります)。"_s))
            << message.toStdString();
    }
}

// A file in the tables' place that is no table of the program, or no database at all, is named
// as damaged when its table is opened; SQLite's text is logged.
TEST_F(DbTest, ATableFileThatIsNoTableOfTheProgramIsNamedAsDamaged)
{
    const QString path = dir.file("Q8TEST.DB");
    const struct {
        const char* what;
        std::function<void()> make;
        const char* logged;
    } cases[] = {
        {"garbage", [&] { rova::test::writeFile(path, QByteArray(4096, 'x')); },
            "file is not a database"},
        {"foreign database",
            [&] {
                QFile::remove(path);
                sqlite3* db = nullptr;
                sqlite3_open(QFile::encodeName(path).constData(), &db);
                sqlite3_exec(db, "CREATE TABLE other (a)", nullptr, nullptr, nullptr);
                sqlite3_close(db);
            },
            "no such table: rova_schema"},
    };
    for (const auto& c : cases) {
        c.make();
        LogCapture log;
        try {
            openTable();
            ADD_FAILURE() << c.what << " opened";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(),
                u"テーブル '"_s + path
                    + u"' は壊れているか、このﾌﾟﾛｸﾞﾗﾑのテーブルではありません。\r\n"_s
                      u"ﾊﾞｯｸｱｯﾌﾟから戻してください。"_s)
                << c.what;
        }
        EXPECT_TRUE(log.text().contains(QStringLiteral("rova.db: "))) << log.text().toStdString();
        EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logged))) << log.text().toStdString();
    }
}

// A disk that fills up while rows are written (here: a file held to its size) names the table
// and asks for space, where SQLite says "database or disk is full".
TEST_F(DbTest, AFullDiskAsksForSpace)
{
    const QString path = dir.file("Q8TEST.DB");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA max_page_count = 8", nullptr, nullptr, nullptr);
    LogCapture log;
    try {
        Statement(db, QStringLiteral("CREATE TABLE filler (a)")).run();
        Statement insert(db, QStringLiteral("INSERT INTO filler VALUES (?)"));
        for (int i = 0; i < 1000; ++i) {
            insert.bind(0, QString(1000, u'x'));
            insert.run();
            insert.reset();
        }
        ADD_FAILURE() << "the file did not fill";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().startsWith(u"テーブル '"_s + path + u"' に書き込めません: "_s))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(u"ディスクの空きを増やしてから、やり直してください。"_s))
            << error.message().toStdString();
    }
    sqlite3_close(db);
    EXPECT_TRUE(log.text().contains(QStringLiteral("database or disk is full")))
        << log.text().toStdString();
}

} // namespace
} // namespace rova::db::test
