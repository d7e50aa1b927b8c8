#include "platform/os/stagingfolder.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"
#include "platform/os/replacementrecord.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace rova::os {

namespace {

const QLatin1String kPrefix(".~rova-");
const QLatin1String kLockFile(".lock");

/// As long as the opening of a table waits for a replacement of its file to end.
constexpr std::chrono::milliseconds kReplacementWait(10000);

FileLock lockOf(const QString& stagingFolder, FileLock::Mode mode,
    std::chrono::milliseconds wait = std::chrono::milliseconds(0))
{
    return FileLock::acquire(QDir(stagingFolder).filePath(kLockFile), mode, wait);
}

/// Removes everything in `folder` but its lock file.
void emptyAllButLock(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (entry.fileName() != kLockFile)
            FolderFiles::removeEntry(entry.filePath());
}

/// Removes the staging folder `path` when its lock can be taken within `wait`: the replacement
/// it records undone first (throwing where it cannot be, the folder left as it is), emptied
/// while the lock is held, then the lock file and the folder once it is given up (a file system
/// that keeps an open file's name, as NFS does, would not let the folder go before).
void removeWhenAbandoned(const QString& path, std::chrono::milliseconds wait)
{
    {
        const FileLock lock = lockOf(path, FileLock::Mode::Exclusive, wait);
        if (!lock.isHeld())
            return;
        if (ReplacementRecord::existsIn(path)) {
            ReplacementRecord::undo(path, QFileInfo(path).absolutePath());
            ReplacementRecord::remove(path);
        }
        emptyAllButLock(path);
    }
    QDir(path).removeRecursively();
}

/// In a folder this user may not write, the replacement a killed run left in the staging folder
/// `path` cannot be undone: the folder's tables are refused rather than read half replaced. One
/// still being carried out (its lock held past `wait`) is left to end, as where it can be undone.
void refuseWhenAbandoned(const QString& folder, const QString& path, std::chrono::milliseconds wait)
{
    const FileLock lock = lockOf(path, FileLock::Mode::Exclusive, wait);
    if (lock.outcome() == FileLock::Outcome::Busy || !ReplacementRecord::existsIn(path))
        return;
    throw std::runtime_error(
        QStringLiteral("ﾌｫﾙﾀﾞ '%1' のﾌｧｲﾙの置き換えが途中で止まっています。"
                       "このﾌｫﾙﾀﾞに書き込める利用者がﾛｳﾞｧ6で開くと、元に戻ります。")
            .arg(QDir::toNativeSeparators(folder))
            .toStdString());
}

/// The staging folders of `folder` (never a link under such a name).
QStringList stagingFoldersOf(const QString& folder)
{
    QStringList paths;
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink())
            paths << entry.filePath();
    return paths;
}

} // namespace

StagingFolder::StagingFolder(const QString& folder)
{
    removeAbandoned(folder);
    errno = 0;
    dir_
        = std::make_unique<QTemporaryDir>(QDir(folder).filePath(kPrefix + QLatin1String("XXXXXX")));
    if (!dir_->isValid())
        throw std::runtime_error(
            fileErrorText(folder, errno).toStdString()); // folder missing or not writable
    lock_ = lockOf(dir_->path(), FileLock::Mode::Exclusive);
}

StagingFolder::~StagingFolder() = default;

QString StagingFolder::path() const
{
    return dir_->path();
}

void StagingFolder::keep()
{
    dir_->setAutoRemove(false);
}

// A folder whose lock is taken has no maker left: a staging folder is locked from the moment
// it exists but for the instant between its making and its locking, and makers of staging
// folders in one folder hold that folder's files first (ItemsMasterFiles) or are the one
// program using it (the copies of an estimate in the user's folder), so none is making one
// beside us. A folder of an older run without a lock file gets one and goes as well.
void StagingFolder::removeAbandoned(const QString& folder)
{
    for (const QString& path : stagingFoldersOf(folder))
        removeWhenAbandoned(path, std::chrono::milliseconds(0));
}

// A record is written only while its maker holds the lock, so one whose lock can be taken was
// left by a killed run; the wait lets a replacement being carried out or undone end first.
void StagingFolder::undoLeftReplacements(const QString& folder)
{
    for (const QString& path : stagingFoldersOf(folder)) {
        if (!ReplacementRecord::existsIn(path))
            continue;
        if (QFileInfo(folder).isWritable())
            removeWhenAbandoned(path, kReplacementWait);
        else
            refuseWhenAbandoned(folder, path, kReplacementWait);
    }
}

} // namespace rova::os
