#include "platform/db/tablefilelock.h"

#include "platform/db/databaseerror.h"
#include "platform/db/sqlitefailure.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <utility>

namespace rova::db {

namespace {

/// As long as a busy table file is waited for (SQLite's busy timeout of every connection).
constexpr std::chrono::milliseconds kOpeningWait(10000);

/// The folder of the lock files beside the tables: a folder, so that no pattern of file names
/// (a copy of "*6*.*", a delete of "q*h*.*") ever takes a lock file along.
const QLatin1String kLockFolder(".rova6-locks");

QString linkRefusedMessage(const QString& path)
{
    return QStringLiteral("ロックファイル '%1' はシンボリックリンクのため使用できません")
        .arg(QDir::toNativeSeparators(path));
}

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
    const QString lockFolder = folder.filePath(kLockFolder);
    if (QFileInfo(lockFolder).isSymLink())
        throw DatabaseError(linkRefusedMessage(lockFolder));
    return QDir(lockFolder).filePath(file.fileName().toUpper() + QLatin1String(".lock"));
}

TableFileLock TableFileLock::acquire(
    const QString& filePath, os::FileLock::Mode mode, std::chrono::milliseconds wait)
{
    const QString lockFile = lockFileOf(filePath);
    os::FileLock lock = os::FileLock::acquire(lockFile, mode, wait);
    if (lock.outcome() == os::FileLock::Outcome::Busy)
        throw TableInUse(inUseElsewhereMessage(filePath));
    if (lock.outcome() == os::FileLock::Outcome::Unavailable && lock.error() == ELOOP)
        throw DatabaseError(linkRefusedMessage(lockFile));
    return TableFileLock(std::move(lock));
}

TableFileLock TableFileLock::forOpening(const QString& filePath)
{
    return acquire(filePath, os::FileLock::Mode::Shared, kOpeningWait);
}

TableFileLock TableFileLock::forReplacing(const QString& filePath)
{
    return acquire(filePath, os::FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
}

} // namespace rova::db
