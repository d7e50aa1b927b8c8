#include "platform/os/savetemporaryfile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

/// Names tried before the folder is given up as unable to take a temporary file.
constexpr int kMostNames = 100;

constexpr mode_t kOwnerOnly = 0600;
/// A new file's permissions, before the user's mask narrows them.
constexpr mode_t kNewFile = 0666;

QString randomSuffix()
{
    static const QLatin1String letters(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString suffix(6, u'x');
    for (QChar& c : suffix)
        c = QChar(letters[QRandomGenerator::global()->bounded(int(letters.size()))]);
    return suffix;
}

/// Whether `target` may be replaced: 0, or the errno value of the refusal. `kept` gets the
/// permission bits of a file in its place, which the new file keeps.
int checkTarget(const QString& target, std::optional<mode_t>& kept)
{
    const QByteArray name = QFile::encodeName(target);
    struct stat status { };
    if (::lstat(name.constData(), &status) != 0 || S_ISLNK(status.st_mode))
        return 0; // nothing to keep; a folder that is missing shows when the file is made
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (!S_ISREG(status.st_mode))
        return ENODEV;
    if (::access(name.constData(), W_OK) != 0)
        return errno;
    kept = status.st_mode & 0777;
    return 0;
}

/// The errno value a failed Qt call left, EIO where it left none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

/// Whether a file without a name can be given one later: through its descriptor's entry in
/// /proc, which a system without /proc lacks.
bool canNameUnnamedFiles()
{
    return ::access("/proc/self/fd", X_OK) == 0;
}

} // namespace

SaveTemporaryFile::~SaveTemporaryFile()
{
    discard();
}

int SaveTemporaryFile::create(const QString& target)
{
    std::optional<mode_t> kept;
    if (const int refusal = checkTarget(target, kept); refusal != 0)
        return refusal;
    const mode_t mode = kept ? kOwnerOnly : kNewFile;
    int fd = canNameUnnamedFiles() ? openUnnamed(target, mode) : -1;
    if (fd < 0) {
        if (const int error = openNamed(target, mode, fd); error != 0)
            return error;
    }
    if (!open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        discard();
        return EIO;
    }
    if (kept && ::fchmod(fd, *kept) != 0)
        return lastError();
    return 0;
}

int SaveTemporaryFile::openUnnamed(const QString& target, mode_t mode)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    return ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
}

int SaveTemporaryFile::openNamed(const QString& target, mode_t mode, int& fd)
{
    return takeFreeName(target, [&](const QByteArray& name) {
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        return fd >= 0;
    });
}

int SaveTemporaryFile::takeFreeName(
    const QString& target, const std::function<bool(const QByteArray& name)>& make)
{
    for (int attempt = 0; attempt < kMostNames; ++attempt) {
        const QString name = target + u'.' + randomSuffix();
        errno = 0;
        if (make(QFile::encodeName(name))) {
            name_ = name;
            return 0;
        }
        if (errno != EEXIST)
            return lastError();
    }
    return EEXIST;
}

int SaveTemporaryFile::giveName(const QString& target)
{
    const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(handle());
    return takeFreeName(target, [&](const QByteArray& name) {
        return ::linkat(
                   AT_FDCWD, descriptor.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW)
            == 0;
    });
}

qint64 SaveTemporaryFile::writeData(const char* data, qint64 length)
{
    if (writeError_ != 0)
        return -1;
    errno = 0;
    const qint64 written = QFile::writeData(data, length);
    if (written != length || error() != QFileDevice::NoError)
        writeError_ = lastError();
    return written;
}

int SaveTemporaryFile::putInPlace(const QString& target)
{
    if (const int error = finish(target); error != 0)
        return error;
    if (std::rename(QFile::encodeName(name_).constData(), QFile::encodeName(target).constData())
        != 0)
        return errno;
    name_.clear();
    return 0;
}

// Renamed without replacing; where the file system cannot do that, linked under the name and
// its own name removed.
int SaveTemporaryFile::putInPlaceAsNew(const QString& target)
{
    if (const int error = finish(target); error != 0)
        return error;
    const QByteArray from = QFile::encodeName(name_);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return errno;
        if (::link(from.constData(), to.constData()) != 0)
            return errno;
        ::unlink(from.constData());
    }
    name_.clear();
    return 0;
}

int SaveTemporaryFile::finish(const QString& target)
{
    if (finished_)
        return 0;
    if (writeError_ != 0)
        return writeError_;
    errno = 0;
    if (!flush())
        return writeError_ = lastError();
    if (::fdatasync(handle()) != 0)
        return errno;
    if (name_.isEmpty()) {
        if (const int error = giveName(target); error != 0)
            return error;
    }
    errno = 0;
    close();
    if (error() != QFileDevice::NoError)
        return lastError();
    finished_ = true;
    return 0;
}

void SaveTemporaryFile::discard()
{
    close();
    if (name_.isEmpty())
        return;
    ::unlink(QFile::encodeName(name_).constData());
    name_.clear();
}

} // namespace rova::os
