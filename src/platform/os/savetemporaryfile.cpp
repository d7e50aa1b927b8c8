#include "platform/os/savetemporaryfile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

/// Names tried before the folder is given up as unable to take a temporary file.
constexpr int kMostNames = 100;

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
/// A new file's permissions, before the user's mask narrows them (0666).
constexpr QFile::Permissions kNewFile
    = kOwnerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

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
    for (int attempt = 0; attempt < kMostNames; ++attempt) {
        setFileName(target + u'.' + randomSuffix());
        errno = 0;
        if (open(QIODevice::WriteOnly | QIODevice::NewOnly, kept ? kOwnerOnly : kNewFile)) {
            made_ = true;
            if (kept && ::fchmod(handle(), *kept) != 0)
                return lastError();
            return 0;
        }
        if (errno != EEXIST)
            return lastError();
    }
    return EEXIST;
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
    if (writeError_ != 0)
        return writeError_;
    errno = 0;
    if (!flush())
        return writeError_ = lastError();
    if (::fdatasync(handle()) != 0)
        return errno;
    errno = 0;
    close();
    if (error() != QFileDevice::NoError)
        return lastError();
    if (std::rename(
            QFile::encodeName(fileName()).constData(), QFile::encodeName(target).constData())
        != 0)
        return errno;
    made_ = false;
    return 0;
}

void SaveTemporaryFile::discard()
{
    if (!made_)
        return;
    close();
    ::unlink(QFile::encodeName(fileName()).constData());
    made_ = false;
}

} // namespace rova::os
