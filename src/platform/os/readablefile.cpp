/*
 * Opens and reads a file only after checking that it is a regular file within a size limit. It
 * records an errno value that missing(), noFileOfItsKind(), cause() and errorText() then
 * interpret. readAll opens the file on first use. readFileIfExists wraps it so that only a missing
 * file gives nothing and every other failure throws.
 */
#include "platform/os/readablefile.h"

#include "platform/os/fileerror.h"

#include <QDir>

#include <cerrno>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

/// Whole files are read in pieces of this size, so that no read asks for more than the limit.
constexpr qint64 kReadPiece = 1024 * 1024;

} // namespace

int regularFileError(const QString& path)
{
    struct stat info { };
    // An empty path counts as missing without asking the system; stat follows links, so a link to
    // a regular file passes.
    if (path.isEmpty())
        return ENOENT;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno;
    if (S_ISREG(info.st_mode))
        return 0;
    return S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
}

ReadableFile::ReadableFile(const QString& path, ReadLimit limit)
    : path_(path)
    , file_(path)
    , limit_(limit)
{
}

bool ReadableFile::open(QIODevice::OpenMode extra)
{
    error_ = 0;
    if (const int error = regularFileError(path_); error != 0)
        return refuse(error);
    // The name is looked at again through the open file: a pipe put in its place after the
    // look above is opened without waiting for a writer and refused all the same.
    const int fd = ::open(QFile::encodeName(path_).constData(),
        O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return refuse(errno != 0 ? errno : ENOENT);
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file_.open(fd, QIODevice::ReadOnly | extra, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(EIO);
    }
    // A file larger than the limit is refused at open, with its size kept for the message.
    if (limit_.maxBytes >= 0 && file_.size() > limit_.maxBytes) {
        tooLargeSize_ = file_.size();
        file_.close();
        return refuse(EFBIG);
    }
    return true;
}

bool ReadableFile::missing() const
{
    return error_ == ENOENT;
}

bool ReadableFile::noFileOfItsKind() const
{
    return error_ == ENODEV || error_ == EISDIR || error_ == EFBIG;
}

std::optional<QByteArray> ReadableFile::readAll()
{
    if (!file_.isOpen() && !open())
        return std::nullopt;
    QByteArray bytes;
    while (!file_.atEnd()) {
        errno = 0;
        const QByteArray piece = file_.read(kReadPiece);
        if (piece.isEmpty() && file_.error() == QFileDevice::NoError)
            break; // the file became shorter while it was read
        if (piece.isEmpty()) {
            noteReadFailure();
            return std::nullopt;
        }
        bytes += piece;
        // Checked again while reading, since the file can grow after the size test at open; the
        // size reported is the larger of the file's current size and the bytes read.
        if (limit_.maxBytes >= 0 && bytes.size() > limit_.maxBytes) {
            tooLargeSize_ = std::max(file_.size(), qint64(bytes.size()));
            refuse(EFBIG);
            return std::nullopt;
        }
    }
    return bytes;
}

void ReadableFile::noteReadFailure()
{
    refuse(errno != 0 ? errno : EIO);
}

QString ReadableFile::cause() const
{
    // The size message needs the kind's name; a limit without one falls back to the general EFBIG
    // cause.
    if (error_ == EFBIG && limit_.kind)
        return fileTooLargeCause(tooLargeSize_, QString::fromUtf8(limit_.kind), limit_.maxBytes);
    return readErrorCause(error_);
}

QString ReadableFile::errorText() const
{
    return QDir::toNativeSeparators(path_) + QStringLiteral(": ") + cause();
}

bool ReadableFile::refuse(int error)
{
    error_ = error;
    return false;
}

std::optional<QByteArray> readFileIfExists(const QString& path, ReadLimit limit)
{
    ReadableFile file(path, limit);
    std::optional<QByteArray> bytes = file.readAll();
    if (!bytes && !file.missing())
        throw std::runtime_error(file.errorText().toStdString());
    return bytes;
}

} // namespace rova::os
