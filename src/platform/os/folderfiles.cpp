/*
 * Looks up a file name in a folder regardless of case, removes a single folder entry, and flushes
 * a path to disk through a POSIX descriptor.
 */
#include "platform/os/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace rova::os {

QString FolderFiles::find(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // The exact spelling is tried first, so the folder listing is read only when it misses.
    if (dir.exists(name))
        return dir.filePath(name);
    // The scan covers files only, hidden ones included, and the first case-insensitive match in
    // listing order wins.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return {};
}

void FolderFiles::removeEntry(const QString& path)
{
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

bool FolderFiles::syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot
    // errno is saved before close, which may overwrite it, so the caller still sees why the fsync
    // failed.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace rova::os
