#include "platform/os/savefile.h"

#include "platform/os/fileerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace rova::os {

namespace {

/// Bytes written before the kernel is asked to start writing them out.
constexpr qint64 kWritebackChunk = 512 * 1024;
/// Bytes read from the source of a copy at a time.
constexpr qint64 kCopyChunk = 1024 * 1024;
/// Replaced files from this size on are released on a thread of their own.
constexpr qint64 kLargeReplacedFile = 1024 * 1024;

/// The file a save replaces, held open across the rename. Its blocks are freed when the last
/// reference goes, which for a large file takes milliseconds the save need not wait for: the
/// new file is already complete and in place, so the old one is closed on a detached thread.
/// Opened without waiting: a pipe under the name would wait for a writer for ever.
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK))
    {
        struct stat status { };
        if (fd_ >= 0
            && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)
                || status.st_size < kLargeReplacedFile)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ReplacedFile()
    {
        if (fd_ < 0)
            return;
        try {
            std::thread([fd = fd_] { ::close(fd); }).detach();
        } catch (const std::system_error&) {
            ::close(fd_); // no thread to spare: pay for the release here
        }
    }
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

private:
    int fd_;
};

/// QSaveFile refuses some targets before it makes any system call, with a text of its own and
/// no errno: the system's error for the same refusal, 0 for any other.
int refusalBeforeOpening(const QString& fileName)
{
    const QFileInfo target(fileName);
    if (target.isDir())
        return EISDIR;
    if (target.exists() && !target.isWritable())
        return EACCES;
    return 0;
}

} // namespace

SaveFile::SaveFile(const QString& fileName)
    : fileName_(fileName)
    , file_(std::make_unique<QSaveFile>(fileName))
{
    // Never fall back to writing the target in place.
    file_->setDirectWriteFallback(false);
}

SaveFile::~SaveFile()
{
    cancel();
}

bool SaveFile::open()
{
    errno = 0;
    if (!file_->open(QIODevice::WriteOnly))
        return fail(QStringLiteral("作成"), errno != 0 ? errno : refusalBeforeOpening(fileName_));
    return true;
}

QIODevice& SaveFile::device()
{
    return *file_;
}

bool SaveFile::write(QByteArrayView bytes)
{
    if (!file_->isOpen() || !error_.isEmpty())
        return false;
    errno = 0;
    if (file_->write(bytes.data(), bytes.size()) != bytes.size())
        return fail(QStringLiteral("書き込み"), errno);
    written_ += bytes.size();
    if (written_ - writebackStarted_ >= kWritebackChunk)
        startWriteback();
    return true;
}

void SaveFile::startWriteback()
{
#ifdef Q_OS_LINUX
    // Only a hint: a failure here shows again at the write or flush that follows.
    if (!file_->flush())
        return;
    ::sync_file_range(
        file_->handle(), writebackStarted_, written_ - writebackStarted_, SYNC_FILE_RANGE_WRITE);
#endif
    writebackStarted_ = written_;
}

bool SaveFile::commit()
{
    if (!file_->isOpen() || !error_.isEmpty()) {
        cancel();
        return false;
    }
    // QSaveFile::commit flushes, syncs to disk, closes and renames; a failed write before
    // makes it fail and remove the temporary file.
    const ReplacedFile replaced(fileName_);
    errno = 0;
    if (!file_->commit())
        return fail(QStringLiteral("保存"), errno);
    return true;
}

void SaveFile::cancel()
{
    if (!file_->isOpen())
        return;
    file_->cancelWriting();
    file_->commit(); // closes and removes the temporary file
}

bool SaveFile::fail(const QString& action, int error)
{
    // Qt's own text says "Unknown error" for a full disk: the system's cause says what
    // happened whenever the failed call left one.
    const QString cause = error != 0 ? fileErrorCause(error) : file_->errorString();
    error_ = QStringLiteral("ﾌｧｲﾙ %1 の%2に失敗しました: %3")
                 .arg(QDir::toNativeSeparators(fileName_), action, cause);
    cancel();
    return false;
}

bool SaveFile::writeFile(const QString& fileName, QByteArrayView bytes, QString* error)
{
    SaveFile file(fileName);
    const bool saved = file.open() && file.write(bytes) && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

bool SaveFile::copyFile(const QString& source, const QString& fileName, QString* error)
{
    SaveFile file(fileName);
    QFile input(source);
    errno = 0;
    bool saved = file.open() && (input.open(QIODevice::ReadOnly) || file.fail(QStringLiteral("作成"), errno));
    while (saved && !input.atEnd()) {
        errno = 0;
        const QByteArray chunk = input.read(kCopyChunk);
        saved = chunk.isEmpty() ? file.fail(QStringLiteral("作成"), errno) : file.write(chunk);
    }
    saved = saved && file.commit();
    if (!saved && error)
        *error = file.errorString();
    return saved;
}

} // namespace rova::os
