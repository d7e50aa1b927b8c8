#include "platform/os/newfilecopy.h"

#include "platform/os/fileerror.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace rova::os {

namespace {

/// Bytes moved by one call of the copy.
constexpr size_t kCopyChunk = 1024 * 1024;

/// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    /// Closes it now: 0, or the errno value of a failed close (a write the file system
    /// reports only then).
    int close() { return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

private:
    int fd_;
};

/// Whether a failed copy_file_range means the two files cannot be copied so (another file
/// system, one that does not offer it), so that reading and writing must do it.
bool needsPlainCopy(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

/// Reads the rest of `in` and writes it to `out`: 0, or the errno value of the failed call
/// with `reading` telling which side it was.
int plainCopy(int in, int out, bool& reading)
{
    QByteArray buffer(qsizetype(kCopyChunk), Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(in, buffer.data(), kCopyChunk);
        reading = true;
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read == 0 ? 0 : errno;
        reading = false;
        for (ssize_t done = 0; done < read;) {
            const ssize_t written = ::write(out, buffer.constData() + done, size_t(read - done));
            if (written < 0 && errno != EINTR)
                return errno;
            done += written > 0 ? written : 0;
        }
    }
}

/// Copies the whole of `in` to `out`, letting the kernel do it where it can: 0, or the errno
/// value of the failed call with `reading` telling which side it was (the kernel's copy
/// counts as writing).
int copyContent(int in, int out, bool& reading)
{
    reading = false;
    for (bool first = true;; first = false) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, kCopyChunk, 0);
        if (copied == 0)
            return 0;
        if (copied > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (first && needsPlainCopy(errno))
            return plainCopy(in, out, reading);
        return errno;
    }
}

} // namespace

QString NewFileCopy::errorText() const
{
    return fileErrorText(failedFile, error);
}

NewFileCopy copyToNewFile(const QString& source, const QString& target)
{
    const QByteArray targetName = QFile::encodeName(target);
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status { };
    if (in.get() < 0 || ::fstat(in.get(), &status) != 0)
        return {errno, source};
    if (!S_ISREG(status.st_mode))
        return {S_ISDIR(status.st_mode) ? EISDIR : ENODEV, source};
    Descriptor out(::open(targetName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return {errno, target};
    bool reading = false;
    int error = ::fchmod(out.get(), status.st_mode & 0777) == 0 ? 0 : errno;
    if (error == 0)
        error = copyContent(in.get(), out.get(), reading);
    if (error == 0)
        error = out.close();
    if (error == 0)
        return {};
    ::unlink(targetName.constData());
    return {error, reading ? source : target};
}

} // namespace rova::os
