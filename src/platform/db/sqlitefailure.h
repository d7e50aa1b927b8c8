#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace rova::db {

/// A failed SQLite call on one table file, as the data layer reports it.
struct SqliteFailure {
    int code = 0; ///< SQLite's extended result code
    QString path; ///< the table file (empty when not known)
    QString libraryText; ///< SQLite's own English text: for the log, never for the user
    int systemError = 0; ///< errno behind a file failure, 0 when none is known
};

/// The failure of the last call on `db` that returned `rc` (the file, its system cause);
/// `path` names the file where SQLite may not know it yet (a failed open).
SqliteFailure sqliteFailureOf(sqlite3* db, int rc, const QString& path = {});

/// What the user is told: the table file, what went wrong in the program's words (disk full,
/// input/output error, in use elsewhere, too large, read-only, cannot open, damaged or no
/// table of the program) and what to do about it. SQLite's text never appears in it.
QString sqliteFailureMessage(const SqliteFailure& failure);

/// How a message names the table file at `path`: "テーブル '<path>'" in the system's notation.
QString tableNamed(const QString& path);
/// How a message names the tables of `folder` held as a whole: "テーブルのﾌｫﾙﾀﾞ '<folder>'".
QString tableFolderNamed(const QString& folder);

/// `named` (tableNamed, tableFolderNamed) is held by another program (a write, a replacement
/// on this or another workstation): "<named> は他のﾌﾟﾛｸﾞﾗﾑが使用中です。" and to try again later.
QString inUseElsewhereMessage(const QString& named);

/// What a failed commit adds when the files of the folders shared with other workstations
/// (`files`) had been committed before the workstation's own failed:
/// "\r\nただし、<tables> への変更は書き込まれました。"
QString changesKeptNote(const QStringList& files);

/// The table file at `path` is in SQLite's write-ahead log's mode, which another program (an
/// earlier version among them) keeps while it has the file open: a change of several files
/// would commit it on its own, so it is refused whole, and the user is told to end that
/// program.
QString writeAheadLogRefusalMessage(const QString& path);

/// No lock can be taken on `named` (`cause`: the lock's path and why, as os::fileErrorText
/// says it): "<named> をロックできません: <cause>。" and to look at the lock folder of `folder`,
/// which it names.
QString lockUnavailableMessage(const QString& named, const QString& folder, const QString& cause);
/// A folder of tables the user may not write: "ﾌｫﾙﾀﾞ '<folder>' に書き込めません (cause)。",
/// `error` the system's cause.
QString folderNotWritableMessage(const QString& folder, int error);

/// Writes SQLite's text of `failure` with its code and file to the log (Qt's warning output,
/// category "rova.db"), where a support person finds what the message leaves out.
void logSqliteFailure(const SqliteFailure& failure);

/// Before SQLite opens the table file `path`: throws DatabaseError with the cannot-open message
/// when it, or the journal or write-ahead log SQLite keeps beside it, is there but is no regular
/// file (SQLite would wait for ever on a pipe and read a device without end).
void refuseNoTableFile(const QString& path);

/// For a failed sqlite3_open_v2 of `path` that returned `rc`: logs the failure, closes `db`
/// and throws DatabaseError with the message.
[[noreturn]] void throwOpenFailure(sqlite3* db, int rc, const QString& path);

} // namespace rova::db
