#include "platform/db/commitfailure.h"

#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <limits>

namespace rova::db {

namespace {

/// Whether another connection keeps a lock on the file at `path` that a write needs.
bool keptByAnother(const QString& path)
{
    sqlite3* db = nullptr;
    bool kept = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        kept = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return kept;
}

/// The room left on the disk of the file at `path`, in bytes.
qint64 roomBeside(const QString& path)
{
    struct statvfs disk { };
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (statvfs(folder.constData(), &disk) != 0)
        return std::numeric_limits<qint64>::max();
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

/// `failure` as it names `file`, with the system's cause of a full disk.
SqlError naming(const SqlError& failure, const QString& file)
{
    const int kind = failure.code() & 0xff;
    const int systemError = kind == SQLITE_FULL ? ENOSPC : 0;
    return SqlError(failure.code(),
        sqliteFailureMessage(SqliteFailure{failure.code(), file, QString(), systemError}));
}

QString fileConcerned(int code, const QStringList& files)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        for (const QString& file : files)
            if (keptByAnother(file))
                return file;
        break;
    case SQLITE_FULL: {
        QString least = files.front();
        for (const QString& file : files)
            if (roomBeside(file) < roomBeside(least))
                least = file;
        return least;
    }
    default:
        break;
    }
    return files.front();
}

} // namespace

SqlError commitFailureNamingItsFile(const SqlError& failure, const QStringList& files)
{
    // Other failures keep their message: it names the carrier with the system's cause.
    const int kind = failure.code() & 0xff;
    if (files.size() < 2 || (kind != SQLITE_BUSY && kind != SQLITE_LOCKED && kind != SQLITE_FULL))
        return failure;
    return naming(failure, fileConcerned(failure.code(), files));
}

SqlError readFailureNamingItsFile(const SqlError& failure, const QStringList& files)
{
    if (files.isEmpty())
        return failure;
    return naming(failure, fileConcerned(failure.code(), files));
}

} // namespace rova::db
