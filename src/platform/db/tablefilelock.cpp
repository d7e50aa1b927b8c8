#include "platform/db/tablefilelock.h"

#include "platform/db/databaseerror.h"
#include "platform/db/sqlitefailure.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace rova::db {

namespace {

/// As long as a busy table file is waited for (SQLite's busy timeout of every connection).
constexpr std::chrono::milliseconds kOpeningWait(10000);

/// The folder of the lock files beside the tables: a folder, so that no pattern of file names
/// (a copy of "*6*.*", a delete of "q*h*.*") ever takes a lock file along.
const QLatin1String kLockFolder(".rova6-locks");

} // namespace

TableFileLock::TableFileLock(os::FileLock lock)
    : lock_(std::move(lock))
{
}

QString TableFileLock::lockFileOf(const QString& filePath)
{
    const QFileInfo file(filePath);
    QDir folder = file.dir();
    folder.mkdir(kLockFolder); // where it cannot be made, the table is used without a lock
    return QDir(folder.filePath(kLockFolder))
        .filePath(file.fileName().toUpper() + QLatin1String(".lock"));
}

TableFileLock TableFileLock::forOpening(const QString& filePath)
{
    os::FileLock lock
        = os::FileLock::acquire(lockFileOf(filePath), os::FileLock::Mode::Shared, kOpeningWait);
    if (lock.outcome() == os::FileLock::Outcome::Busy)
        throw DatabaseError(inUseElsewhereMessage(filePath));
    return TableFileLock(std::move(lock));
}

TableFileLock TableFileLock::forReplacing(const QString& filePath)
{
    os::FileLock lock = os::FileLock::acquire(lockFileOf(filePath), os::FileLock::Mode::Exclusive);
    if (lock.outcome() == os::FileLock::Outcome::Busy)
        throw DatabaseError(inUseElsewhereMessage(filePath));
    return TableFileLock(std::move(lock));
}

} // namespace rova::db
