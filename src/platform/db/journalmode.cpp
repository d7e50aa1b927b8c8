#include "platform/db/journalmode.h"

#include "platform/db/databaseerror.h"
#include "platform/db/sqlitefailure.h"

#include <QFile>

#include <sqlite3.h>

namespace rova::db {

namespace {

/// The bytes of a table file's header that give the versions SQLite writes and reads it with:
/// 1 for a rollback journal, 2 for the write-ahead log.
constexpr qint64 kVersionsOffset = 18;

/// The journal mode of schema `schema` of `db` as SQLite names it ("delete", "wal", …) after
/// `pragma`, a journal_mode pragma of that schema.
QByteArray journalModeAfter(sqlite3* db, const QString& pragma)
{
    const QByteArray sql = pragma.toUtf8();
    sqlite3_stmt* statement = nullptr;
    QByteArray mode;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        mode = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return mode.toLower();
}

} // namespace

bool inWriteAheadLog(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(kVersionsOffset))
        return false;
    const QByteArray versions = file.read(2);
    return versions.size() == 2 && (versions.at(0) == 2 || versions.at(1) == 2);
}

bool leaveWriteAheadLog(const QString& path)
{
    if (!inWriteAheadLog(path))
        return true;
    sqlite3* db = nullptr;
    bool left = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        left = useRollbackJournal(db, QStringLiteral("main"));
    }
    sqlite3_close_v2(db);
    return left;
}

bool useRollbackJournal(sqlite3* db, const QString& schema)
{
    return journalModeAfter(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema))
        == "delete";
}

void requireRollbackJournal(sqlite3* db, const QString& schema, const QString& path)
{
    if (journalModeAfter(db, QStringLiteral("PRAGMA %1.journal_mode").arg(schema)) != "wal")
        return;
    throw DatabaseError(writeAheadLogRefusalMessage(path));
}

} // namespace rova::db
