#include "platform/os/savefile.h"

#include "platform/os/fileerror.h"
#include "platform/os/linkend.h"
#include "platform/os/readablefile.h"
#include "platform/os/savetemporaryfile.h"

#include <QDir>
#include <QFile>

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
/// Only a regular file in the target's own place is held (a link there is replaced, not the
/// file it names; a pipe is never opened, so nothing waits for a writer).
class ReplacedFile {
public:
    explicit ReplacedFile(const QString& path)
        : fd_(::open(
            QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK))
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

} // namespace

SaveFile::SaveFile(const QString& fileName, LinkAtTarget link)
    : fileName_(fileName)
    , link_(link)
    , target_(fileName)
    , file_(std::make_unique<SaveTemporaryFile>())
{
}

SaveFile::~SaveFile()
{
    cancel();
}

bool SaveFile::open()
{
    target_ = fileName_;
    int error = link_ == LinkAtTarget::Followed ? followLinks(target_) : 0;
    if (error == 0)
        error = file_->create(target_);
    if (error != 0)
        return fail(QStringLiteral("作成"), error);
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
    if (file_->write(bytes.data(), bytes.size()) != bytes.size())
        return fail(QStringLiteral("書き込み"), file_->writeError());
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

bool SaveFile::finish()
{
    if (finished_)
        return true;
    if (!file_->isOpen() || !error_.isEmpty()) {
        cancel();
        return false;
    }
    if (const int error = file_->finish(target_); error != 0)
        return fail(QStringLiteral("保存"), error);
    finished_ = true;
    return true;
}

bool SaveFile::commit()
{
    if (!finish())
        return false;
    const ReplacedFile replaced(target_);
    if (const int error = file_->putInPlace(target_); error != 0)
        return fail(QStringLiteral("保存"), error);
    return true;
}

void SaveFile::cancel()
{
    file_->discard();
}

bool SaveFile::fail(const QString& action, int error)
{
    systemError_ = error != 0 ? error : EIO;
    error_ = QStringLiteral("ﾌｧｲﾙ %1 の%2に失敗しました: %3")
                 .arg(QDir::toNativeSeparators(fileName_), action, fileErrorCause(systemError_));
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

namespace {

/// Opens a copy's source for reading: 0, or the errno value that says why it is no file to
/// copy (a pipe would wait for a writer, a device never ends) or could not be opened.
int openSource(QFile& input)
{
    if (const int refusal = regularFileError(input.fileName()); refusal != 0)
        return refusal;
    errno = 0;
    if (input.open(QIODevice::ReadOnly))
        return 0;
    return errno != 0 ? errno : ENOENT;
}

} // namespace

bool SaveFile::copyFile(const QString& source, const QString& fileName, QString* error)
{
    SaveFile file(fileName);
    QFile input(source);
    bool saved = file.open();
    if (const int refusal = saved ? openSource(input) : 0; refusal != 0)
        saved = file.fail(QStringLiteral("作成"), refusal);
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
