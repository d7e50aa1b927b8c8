#include "platform/os/stagingfolder.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <stdexcept>

namespace rova::os {

namespace {

const QLatin1String kPrefix(".~rova-");
const QLatin1String kLockFile(".lock");

FileLock lockOf(const QString& stagingFolder, FileLock::Mode mode)
{
    return FileLock::acquire(QDir(stagingFolder).filePath(kLockFile), mode);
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

/// Removes the staging folder `path` when its lock can be taken: emptied while the lock is
/// held, then the lock file and the folder once it is given up (a file system that keeps an
/// open file's name, as NFS does, would not let the folder go before).
void removeWhenAbandoned(const QString& path)
{
    {
        const FileLock lock = lockOf(path, FileLock::Mode::Exclusive);
        if (!lock.isHeld())
            return;
        emptyAllButLock(path);
    }
    QDir(path).removeRecursively();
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

// A folder whose lock is taken has no maker left: a staging folder is locked from the moment
// it exists but for the instant between its making and its locking, and makers of staging
// folders in one folder hold that folder's files first (ItemsMasterFiles), so none is making
// one beside us. A folder of an older run without a lock file gets one and goes as well.
void StagingFolder::removeAbandoned(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink())
            removeWhenAbandoned(entry.filePath());
}

} // namespace rova::os
