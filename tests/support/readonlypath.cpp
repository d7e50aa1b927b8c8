/*
 * Makes a path read-only for the object's lifetime. The constructor records the permission bits
 * and clears every write bit, and for root it also sets the immutable flag. The destructor undoes
 * both. writable() checks the result by really opening the file for writing, or by creating a
 * probe file in a folder.
 */
#include "readonlypath.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::test {

ReadOnlyPath::ReadOnlyPath(const QString& path)
    : path_(path)
{
    struct stat info { };
    if (stat(QFile::encodeName(path_).constData(), &info) != 0)
        return;
    // When stat fails, mode_ stays 0 and nothing is changed, so the destructor restores nothing
    // either.
    mode_ = info.st_mode & 07777;
    chmod(QFile::encodeName(path_).constData(), mode_ & ~0222u);
    if (geteuid() == 0)
        immutable_ = setImmutable(true);
}

ReadOnlyPath::~ReadOnlyPath()
{
    if (immutable_)
        setImmutable(false);
    if (mode_ != 0)
        chmod(QFile::encodeName(path_).constData(), mode_);
}

bool ReadOnlyPath::writable() const
{
    if (QFileInfo(path_).isDir()) {
        // A folder counts as writable when a new entry can be made in it; O_EXCL makes an existing
        // .probe read as not writable.
        const QByteArray probe = QFile::encodeName(path_ + QStringLiteral("/.probe"));
        const int fd = open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        close(fd);
        unlink(probe.constData());
        return true;
    }
    const int fd = open(QFile::encodeName(path_).constData(), O_WRONLY);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool ReadOnlyPath::setImmutable(bool on) const
{
    const int fd = open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return done;
}

} // namespace rova::test
