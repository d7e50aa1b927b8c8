#include "platform/os/newfilecopy.h"

#include "platform/os/fileerror.h"
#include "platform/os/savetemporaryfile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The copy is made in a temporary file beside the target and takes the target's name only once
// it is whole and synced, so a copy killed on the way never leaves a cut file under that name.
NewFileCopy copyToNewFile(const QString& source, const QString& target)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status { };
    if (in.get() < 0 || ::fstat(in.get(), &status) != 0)
        return {errno, source};
    if (!S_ISREG(status.st_mode))
        return {S_ISDIR(status.st_mode) ? EISDIR : ENODEV, source};
    struct stat taken { };
    if (::lstat(QFile::encodeName(target).constData(), &taken) == 0)
        return {EEXIST, target};
    SaveTemporaryFile copy;
    int error = copy.create(target);
    bool reading = false;
    if (error == 0)
        error = ::fchmod(copy.handle(), status.st_mode & 0777) == 0 ? 0 : errno;
    if (error == 0)
        error = copyContent(in.get(), int(copy.handle()), reading);
    if (error == 0)
        error = copy.putInPlaceAsNew(target);
    if (error == 0)
        return {};
    return {error, reading ? source : target};
}

} // namespace rova::os
