#include "platform/db/sqlitefailure.h"

#include "platform/db/databaseerror.h"
#include "platform/db/sharedfoldernames.h"
#include "platform/os/fileerror.h"
#include "platform/os/readablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <sqlite3.h>

#include <cerrno>
#include <unistd.h>

namespace rova::db {

namespace {

Q_LOGGING_CATEGORY(dbLog, "rova.db")

/// Why the table file `path` or a file SQLite keeps beside it (journal, WAL) could not be
/// opened, asked of the file system: SQLite's last system error may be that of a probe for a
/// file that need not exist. 0 when the folder and file look usable.
int openFailureOf(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (access(folder.constData(), F_OK) != 0)
        return ENOENT;
    if (access(folder.constData(), W_OK) != 0)
        return errno;
    if (access(file.constData(), F_OK) == 0 && access(file.constData(), W_OK) != 0)
        return errno;
    return 0;
}

bool isFileFailure(int primaryCode)
{
    switch (primaryCode) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

/// The system error behind a failed file operation of `db` on `path`; where SQLite noted none
/// (a file it opened read-only, a full database), the one its result code stands for.
int systemErrorOf(sqlite3* db, int primaryCode, const QString& path)
{
    if (!isFileFailure(primaryCode))
        return 0;
    if (primaryCode == SQLITE_CANTOPEN && !path.isEmpty()) {
        if (const int error = openFailureOf(path); error != 0)
            return error;
    }
    if (const int error = db ? sqlite3_system_errno(db) : 0; error != 0)
        return error;
    switch (primaryCode) {
    case SQLITE_READONLY:
        return EROFS;
    case SQLITE_FULL:
        return ENOSPC;
    case SQLITE_PERM:
        return EACCES;
    default:
        return 0;
    }
}

/// A file SQLite could not use as a table file: damaged, not a database, or a database
/// without the program's tables.
bool isDamagedTable(const SqliteFailure& failure)
{
    switch (failure.code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    case SQLITE_ERROR:
        return failure.libraryText.startsWith(QLatin1String("no such table"));
    default:
        return false;
    }
}

/// " (cause)", or nothing for no cause.
QString inBrackets(const QString& cause)
{
    return cause.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(cause);
}

/// " (cause)" of a system error, or nothing.
QString causeInBrackets(int error)
{
    return inBrackets(os::fileErrorCause(error));
}

/// A change a process killed in its commit left in the journal beside the table, which this
/// user cannot put back: the file or its folder may only be read.
QString unfinishedChangeMessage(const QString& table)
{
    return QStringLiteral("%1 には、途中で終わった変更が残っています (ﾌﾟﾛｸﾞﾗﾑが書き込み中に"
                          "終了したため)。このﾕｰｻﾞｰはﾌｫﾙﾀﾞに書き込めないので、元に戻せません。\r\n"
                          "ﾌｫﾙﾀﾞに書き込めるﾕｰｻﾞｰでこのテーブルを開いてから、やり直してください。")
        .arg(table);
}

/// A journal beside the table names a folder by an id no folder this process knows has: its
/// change is left as it is, never taken as done.
QString unknownFolderMessage(const QString& table, const QString& id)
{
    return QStringLiteral("%1 には、途中で終わった変更が残っていますが、一緒に書き込まれた"
                          "ﾌｫﾙﾀﾞ (ID %2) が見つかりません。\r\n"
                          "そのﾌｫﾙﾀﾞを使うﾌﾟﾛｸﾞﾗﾑでこのテーブルを開いてから、やり直してください。")
        .arg(table, id);
}

/// What went wrong and what to do; `table` names the table file ("テーブル '<path>'").
QString describe(const SqliteFailure& failure, const QString& table)
{
    if (isDamagedTable(failure))
        return QStringLiteral("%1 は壊れているか、このﾌﾟﾛｸﾞﾗﾑのテーブルではありません。\r\n"
                              "ﾊﾞｯｸｱｯﾌﾟから戻してください。")
            .arg(table);
    if (failure.code == SQLITE_READONLY_ROLLBACK || failure.code == SQLITE_IOERR_ACCESS)
        if (const QString id = SharedFolderNames::takeLastUnknownId(); !id.isEmpty())
            return unknownFolderMessage(table, id);
    if (failure.code == SQLITE_READONLY_ROLLBACK)
        return unfinishedChangeMessage(table);
    switch (failure.code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("%1 に書き込めません: %2。\r\n%3")
            .arg(table, os::fileErrorCause(ENOSPC), os::fileErrorAdvice(ENOSPC));
    case SQLITE_IOERR:
        return QStringLiteral("%1 の読み書きに失敗しました%2。\r\n"
                              "ディスクやネットワークの接続を確かめてから、やり直してください。")
            .arg(table, causeInBrackets(failure.systemError));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return inUseElsewhereMessage(table);
    case SQLITE_TOOBIG:
        return QStringLiteral("%1 に保存できません: データが大きすぎます。\r\n"
                              "画像などの大きなデータを小さくしてから、やり直してください。")
            .arg(table);
    case SQLITE_READONLY:
        return QStringLiteral("%1 に書き込めません%2。\r\n"
                              "ﾌｧｲﾙとﾌｫﾙﾀﾞに書き込めるか確かめてください。")
            .arg(table, causeInBrackets(failure.systemError));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return QStringLiteral("%1 を開けません%2。\r\n"
                              "ﾌｫﾙﾀﾞがあり、ﾌｧｲﾙとﾌｫﾙﾀﾞを使えるか確かめてください。")
            .arg(table, inBrackets(os::readErrorCause(failure.systemError)));
    case SQLITE_CONSTRAINT:
        return KeyViolation(QFileInfo(failure.path).fileName()).message();
    default:
        return QStringLiteral("%1 を読み書きできません (ｴﾗｰｺｰﾄﾞ %2)。")
            .arg(table)
            .arg(failure.code);
    }
}

} // namespace

SqliteFailure sqliteFailureOf(sqlite3* db, int rc, const QString& path)
{
    SqliteFailure failure;
    failure.code = db ? sqlite3_extended_errcode(db) : rc;
    if (failure.code == SQLITE_OK)
        failure.code = rc;
    failure.libraryText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const char* file = db && path.isEmpty() ? sqlite3_db_filename(db, "main") : nullptr;
    failure.path = file ? SharedFolderNames::userPath(QFile::decodeName(file)) : path;
    failure.systemError = systemErrorOf(db, failure.code & 0xff, failure.path);
    return failure;
}

QString sqliteFailureMessage(const SqliteFailure& failure)
{
    return describe(failure, tableNamed(failure.path));
}

QString tableNamed(const QString& path)
{
    return path.isEmpty() ? QStringLiteral("テーブル")
                          : QStringLiteral("テーブル '%1'").arg(QDir::toNativeSeparators(path));
}

QString tableFolderNamed(const QString& folder)
{
    return QStringLiteral("テーブルのﾌｫﾙﾀﾞ '%1'").arg(QDir::toNativeSeparators(folder));
}

QString inUseElsewhereMessage(const QString& named)
{
    return QStringLiteral("%1 は他のﾌﾟﾛｸﾞﾗﾑが使用中です。\r\n"
                          "しばらく待ってから、やり直してください。")
        .arg(named);
}

QString changesKeptNote(const QStringList& files)
{
    QStringList tables;
    for (const QString& file : files)
        tables << tableNamed(file);
    return QStringLiteral("\r\nただし、%1 への変更は書き込まれました。").arg(tables.join(u'、'));
}

QString writeAheadLogRefusalMessage(const QString& path)
{
    return QStringLiteral("%1 は他のﾌﾟﾛｸﾞﾗﾑが先行書き込みﾛｸﾞ (WAL) のﾓｰﾄﾞで開いているため、"
                          "ほかのテーブルと一緒に書き込めません。\r\n"
                          "以前のﾊﾞｰｼﾞｮﾝなど、このテーブルを開いている他のﾌﾟﾛｸﾞﾗﾑを終了してから、"
                          "やり直してください。")
        .arg(tableNamed(path));
}

QString lockUnavailableMessage(const QString& named, const QString& folder, const QString& cause)
{
    return QStringLiteral("%1 をロックできません: %2。\r\n"
                          "ﾌｫﾙﾀﾞ '%3' の .rova6-locks を確かめてから、やり直してください。")
        .arg(named, cause, QDir::toNativeSeparators(folder));
}

QString folderNotWritableMessage(const QString& folder, int error)
{
    return QStringLiteral("ﾌｫﾙﾀﾞ '%1' に書き込めません%2。\r\n"
                          "ﾌｫﾙﾀﾞに書き込めるようにしてから、やり直してください。")
        .arg(QDir::toNativeSeparators(folder), causeInBrackets(error));
}

void logSqliteFailure(const SqliteFailure& failure)
{
    qCWarning(dbLog).noquote() << QDir::toNativeSeparators(failure.path) << "SQLite"
                               << failure.code << failure.libraryText
                               << os::fileErrorCause(failure.systemError);
}

void refuseNoTableFile(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString file = path + QLatin1String(suffix);
        const int error = os::regularFileError(file);
        if (error == 0 || error == ENOENT)
            continue;
        SqliteFailure failure{SQLITE_CANTOPEN, file, QStringLiteral("no regular file"), error};
        logSqliteFailure(failure);
        throw DatabaseError(sqliteFailureMessage(failure));
    }
}

void throwOpenFailure(sqlite3* db, int rc, const QString& path)
{
    const SqliteFailure failure = sqliteFailureOf(db, rc, path);
    sqlite3_close_v2(db);
    logSqliteFailure(failure);
    throw DatabaseError(sqliteFailureMessage(failure));
}

} // namespace rova::db
