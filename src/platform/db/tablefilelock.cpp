#include "platform/db/tablefilelock.h"

#include "platform/db/databaseerror.h"
#include "platform/db/sqlitefailure.h"
#include "platform/os/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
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

/// Why no lock can be taken: the path concerned and the system's cause, or the text that
/// says it where the system's error would not.
struct LockFailure {
    QString path;
    int error = 0;
    QString text;

    QString cause() const { return text.isEmpty() ? os::fileErrorText(path, error) : text; }
};

/// A folder this user may only read keeps no lock files: a table there is read without one.
bool isReadOnlyCause(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

/// Why this user may not write into `folder`; 0 when it may.
int writeErrorOf(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0 ? 0 : errno;
}

/// Makes the lock folder `folder` when missing. A link is refused (DatabaseError); anything
/// else that cannot serve as the lock folder is a failure (error 0: none).
LockFailure makeLockFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0777) == 0)
        return {};
    if (errno != EEXIST)
        return {folder, errno, {}};
    struct stat status { };
    if (::lstat(name.constData(), &status) != 0)
        return {folder, errno, {}};
    if (S_ISLNK(status.st_mode))
        throw DatabaseError(linkRefusedMessage(folder));
    if (!S_ISDIR(status.st_mode))
        return {folder, ENOTDIR, os::notAFolderText(folder)};
    return {};
}

/// The folders this process holds alone, by their canonical path, with the holds of each.
std::map<QString, int>& foldersHeldAlone()
{
    static std::map<QString, int> folders;
    return folders;
}

QString folderKey(const QString& folder)
{
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

TableFileLock::TableFileLock(os::FileLock lock)
    : lock_(std::move(lock))
{
}

TableFileLock::~TableFileLock()
{
    forgetFolderHeldAlone();
}

TableFileLock::TableFileLock(TableFileLock&& other) noexcept
    : lock_(std::move(other.lock_))
    , folderHeldAlone_(std::exchange(other.folderHeldAlone_, QString()))
{
}

TableFileLock& TableFileLock::operator=(TableFileLock&& other) noexcept
{
    if (this != &other) {
        forgetFolderHeldAlone();
        lock_ = std::move(other.lock_);
        folderHeldAlone_ = std::exchange(other.folderHeldAlone_, QString());
    }
    return *this;
}

void TableFileLock::forgetFolderHeldAlone()
{
    if (folderHeldAlone_.isEmpty())
        return;
    auto& folders = foldersHeldAlone();
    if (const auto it = folders.find(folderHeldAlone_); it != folders.end() && --it->second <= 0)
        folders.erase(it);
    folderHeldAlone_.clear();
}

bool TableFileLock::isHeldAloneHere(const QString& folder)
{
    const auto& folders = foldersHeldAlone();
    return !folders.empty() && folders.count(folderKey(folder)) != 0;
}

TableFileLock::Target TableFileLock::targetOfTable(const QString& filePath)
{
    const QFileInfo file(filePath);
    return {file.dir().filePath(
                kLockFolder + u'/' + file.fileName().toUpper() + QLatin1String(".lock")),
        tableNamed(filePath), file.absolutePath()};
}

// No table's lock file is named without the suffix of the table's file.
TableFileLock::Target TableFileLock::targetOfFolder(const QString& folder)
{
    return {QDir(folder).filePath(kLockFolder + QLatin1String("/FOLDER.lock")),
        tableFolderNamed(folder), QDir(folder).absolutePath()};
}

TableFileLock TableFileLock::acquire(
    const Target& target, os::FileLock::Mode mode, std::chrono::milliseconds wait)
{
    LockFailure failure = makeLockFolder(QFileInfo(target.lockFile).path());
    if (failure.error == ENOENT)
        return {}; // no folder, so no table of it anyone has open; the work on it says so
    if (failure.error == 0) {
        os::FileLock lock = os::FileLock::acquire(target.lockFile, mode, wait);
        if (lock.isHeld())
            return TableFileLock(std::move(lock));
        if (lock.outcome() == os::FileLock::Outcome::Busy)
            throw TableInUse(inUseElsewhereMessage(target.named));
        if (lock.error() == ELOOP)
            throw DatabaseError(linkRefusedMessage(target.lockFile));
        failure = {target.lockFile, lock.error(), {}};
    }
    // A reader that may not write the folder loses nothing when the table is replaced under
    // it: it opens without a lock. Every other use needs one.
    if (mode == os::FileLock::Mode::Shared && isReadOnlyCause(failure.error))
        return {};
    // The folder itself refusing writes is what the user has to mend, not its lock folder.
    if (const int error = writeErrorOf(target.folder); isReadOnlyCause(error))
        throw DatabaseError(folderNotWritableMessage(target.folder, error));
    throw DatabaseError(lockUnavailableMessage(target.named, target.folder, failure.cause()));
}

TableFileLock TableFileLock::forOpening(const QString& filePath)
{
    return acquire(targetOfTable(filePath), os::FileLock::Mode::Shared, kOpeningWait);
}

TableFileLock TableFileLock::forReplacing(const QString& filePath)
{
    return acquire(
        targetOfTable(filePath), os::FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
}

TableFileLock TableFileLock::forFolderAlone(const QString& folder)
{
    TableFileLock hold = acquire(
        targetOfFolder(folder), os::FileLock::Mode::Exclusive, std::chrono::milliseconds(0));
    if (hold.lock_.isHeld()) {
        hold.folderHeldAlone_ = folderKey(folder);
        ++foldersHeldAlone()[hold.folderHeldAlone_];
    }
    return hold;
}

} // namespace rova::db
