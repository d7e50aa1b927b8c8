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

const QLatin1String kLockSuffix(".lock");

} // namespace

TableFileLock::TableFileLock(os::FileLock lock)
    : lock_(std::move(lock))
{
}

QString TableFileLock::lockFileOf(const QString& filePath)
{
    const QFileInfo file(filePath);
    return file.dir().filePath(QLatin1Char('.') + file.fileName().toUpper() + kLockSuffix);
}

TableFileLock TableFileLock::forOpening(const QString& filePath)
{
    os::FileLock lock = os::FileLock::acquire(lockFileOf(filePath), os::FileLock::Mode::Shared, kOpeningWait);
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
