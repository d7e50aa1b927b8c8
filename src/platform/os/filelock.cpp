#include "platform/os/filelock.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace rova::os {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kRetryPause(20);

/// Opens the lock file for writing (made when missing) where this user may, else for reading;
/// -1 with errno set when neither is possible (to why it could not be written, where it could
/// not be read either because there is none). A link is never followed (ELOOP): it could make
/// or lock a file anywhere.
int openLockFile(const QString& path, bool& writable)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    writable = fd >= 0;
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS))
        return fd;
    const int notWritable = errno;
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT)
        errno = notWritable;
    return fd;
}

struct flock wholeFile(short type)
{
    struct flock lock { };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock; // l_start 0, l_len 0: the whole file; l_pid 0, as a lock of an open file needs
}

bool isConflict(int error)
{
    return error == EAGAIN || error == EACCES;
}

/// Whether another holder has the file locked, asked through a descriptor that may not lock it.
bool lockedByAnother(int fd)
{
    struct flock probe = wholeFile(F_WRLCK);
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

} // namespace

FileLock::FileLock(int fd, Outcome outcome, int error)
    : fd_(fd)
    , outcome_(outcome)
    , error_(error)
{
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , outcome_(std::exchange(other.outcome_, Outcome::Unavailable))
    , error_(other.error_)
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = std::exchange(other.outcome_, Outcome::Unavailable);
        error_ = other.error_;
    }
    return *this;
}

void FileLock::release()
{
    if (fd_ >= 0)
        ::close(fd_); // closing the only descriptor of the open file drops its lock
    fd_ = -1;
}

FileLock FileLock::acquire(const QString& path, Mode mode, std::chrono::milliseconds wait)
{
    bool writable = false;
    const int fd = openLockFile(path, writable);
    if (fd < 0)
        return FileLock(-1, Outcome::Unavailable, errno);
    if (mode == Mode::Exclusive && !writable) {
        const bool busy = lockedByAnother(fd);
        ::close(fd);
        return FileLock(-1, busy ? Outcome::Busy : Outcome::Unavailable, busy ? 0 : EACCES);
    }
    struct flock lock = wholeFile(mode == Mode::Shared ? F_RDLCK : F_WRLCK);
    const Clock::time_point deadline = Clock::now() + wait;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        const Clock::time_point now = Clock::now();
        if (!isConflict(error) || now >= deadline) {
            ::close(fd);
            return isConflict(error) ? FileLock(-1, Outcome::Busy, 0)
                                     : FileLock(-1, Outcome::Unavailable, error);
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - now));
    }
    return FileLock(fd, Outcome::Held, 0);
}

} // namespace rova::os
