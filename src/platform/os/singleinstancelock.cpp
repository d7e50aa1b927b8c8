#include "singleinstancelock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rova::os {

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const QString& name, const QString& folder)
    : fileName_(QDir(folder.isEmpty() ? defaultFolder() : folder).filePath(name + ".lock"))
{
}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

QString SingleInstanceLock::defaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool SingleInstanceLock::tryAcquire()
{
    if (isHeld())
        return true;
    if (!openLockFile())
        return false;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno == EWOULDBLOCK ? QStringLiteral("held by another instance") : systemError();
        release();
        return false;
    }
    writeOwnerId();
    error_.clear();
    return true;
}

void SingleInstanceLock::release()
{
    if (fd_ < 0)
        return;
    ::close(fd_); // closing the descriptor drops the lock
    fd_ = -1;
}

bool SingleInstanceLock::openLockFile()
{
    const QByteArray path = QFile::encodeName(fileName_);
    // Close-on-exec: a program started from here must not keep the lock after we end.
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0)
        error_ = systemError();
    return fd_ >= 0;
}

// The process id in the file only helps a person who looks at it; the lock
// itself is the flock.
void SingleInstanceLock::writeOwnerId()
{
    const QByteArray id = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    const bool written = ::ftruncate(fd_, 0) == 0
        && ::pwrite(fd_, id.constData(), size_t(id.size()), 0) == id.size();
    Q_UNUSED(written); // the lock holds whether or not the note was written
}

} // namespace rova::os
