#include "platform/os/trash.h"

#include "platform/os/fileerror.h"
#include "platform/os/numberedname.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

constexpr mode_t kUserOnly = S_IRWXU;
/// Names tried for one file before giving up: "name.ext", "name.2.ext", …
constexpr int kMostNames = 10000;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

/// A trash folder and, for the trash at the top of a file system, that top folder (the paths
/// it records are relative to it); the home trash records absolute paths.
struct TrashFolder {
    QString path;
    QString topFolder;
};

QString homeTrash()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || !QDir::isAbsolutePath(home))
            return {};
        data = QDir(home).filePath(QStringLiteral(".local/share"));
    }
    return QDir::cleanPath(QDir(data).filePath(QStringLiteral("Trash")));
}

bool deviceOf(const QString& path, dev_t& device)
{
    struct stat status { };
    if (::stat(native(path).constData(), &status) != 0)
        return false;
    device = status.st_dev;
    return true;
}

/// The nearest of `path` and its parents that exists.
QString nearestExisting(QString path)
{
    while (!QFileInfo::exists(path) && path != QDir::rootPath())
        path = QFileInfo(path).path();
    return path;
}

/// Makes the folder `path` with its missing parents, each with mode 0700; false with errno
/// set when it cannot.
bool makeFolder(const QString& path)
{
    struct stat status { };
    if (::stat(native(path).constData(), &status) == 0) {
        errno = S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
        return errno == 0;
    }
    if (errno != ENOENT)
        return false;
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makeFolder(parent))
        return false;
    return ::mkdir(native(path).constData(), kUserOnly) == 0 || errno == EEXIST;
}

/// Whether `path` is a folder of this user and no link, made (mode 0700) when missing.
bool ownFolder(const QString& path)
{
    if (::mkdir(native(path).constData(), kUserOnly) != 0 && errno != EEXIST)
        return false;
    struct stat status { };
    return ::lstat(native(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == getuid();
}

/// The top folder of the file system that holds the file `path` (where it is mounted).
QString topFolderOf(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    dev_t device = 0;
    if (!deviceOf(folder, device))
        return {};
    for (dev_t parentDevice = 0; folder != QDir::rootPath(); folder = QFileInfo(folder).path()) {
        if (!deviceOf(QFileInfo(folder).path(), parentDevice) || parentDevice != device)
            break;
    }
    return folder;
}

/// The trash of this user at the top of a file system: `.Trash/<uid>` inside a sticky `.Trash`
/// that is no link, else `.Trash-<uid>`; empty when neither can be had.
QString topTrash(const QString& top)
{
    const QString uid = QString::number(getuid());
    const QString shared = QDir(top).filePath(QStringLiteral(".Trash"));
    struct stat status { };
    if (::lstat(native(shared).constData(), &status) == 0 && S_ISDIR(status.st_mode)
        && (status.st_mode & S_ISVTX) != 0 && ownFolder(QDir(shared).filePath(uid)))
        return QDir(shared).filePath(uid);
    const QString own = QDir(top).filePath(QStringLiteral(".Trash-") + uid);
    return ownFolder(own) ? own : QString();
}

/// The trash that takes the file `path`: the home trash (made when missing) for a file on its
/// file system, else the trash at the top of the file's own file system.
TrashFolder trashFor(const QString& path)
{
    const QString home = homeTrash();
    dev_t fileDevice = 0;
    dev_t homeDevice = 0;
    if (!home.isEmpty() && deviceOf(path, fileDevice) && deviceOf(nearestExisting(home), homeDevice)
        && fileDevice == homeDevice)
        return makeFolder(home) ? TrashFolder{home, {}} : TrashFolder{};
    const QString top = topFolderOf(path);
    return top.isEmpty() ? TrashFolder{} : TrashFolder{topTrash(top), top};
}

QByteArray trashInfo(const QString& originalPath)
{
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(originalPath, "/") + "\nDeletionDate="
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1()
        + "\n";
}

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return false;
        done += written > 0 ? written : 0;
    }
    return true;
}

/// Reserves the name `name` in the trash by making its information file (never one that
/// exists): 1 made, 0 taken, -1 failed with errno set.
int reserve(const QString& infoFile, const QString& placed, const QByteArray& info)
{
    const int fd
        = ::open(native(infoFile).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : -1;
    struct stat status { };
    const bool taken = ::lstat(native(placed).constData(), &status) == 0;
    const bool written = !taken && writeAll(fd, info);
    const int error = errno;
    ::close(fd);
    if (!taken && written)
        return 1;
    ::unlink(native(infoFile).constData());
    errno = error;
    return taken ? 0 : -1;
}

QString failed(const QString& path, int error, QString* message)
{
    *message = fileErrorText(path, error);
    return {};
}

/// Moves the file `path` into `trash` under the first free name.
QString put(const QString& path, const TrashFolder& trash, QString* error)
{
    const QString files = QDir(trash.path).filePath(QStringLiteral("files"));
    const QString infos = QDir(trash.path).filePath(QStringLiteral("info"));
    if (!makeFolder(files) || !makeFolder(infos))
        return failed(trash.path, errno, error);
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QByteArray info = trashInfo(
        trash.topFolder.isEmpty() ? absolute : QDir(trash.topFolder).relativeFilePath(absolute));
    for (int n = 1; n <= kMostNames; ++n) {
        const QString name = numberedFileName(QFileInfo(path).fileName(), n);
        const QString infoFile = QDir(infos).filePath(name + QStringLiteral(".trashinfo"));
        const QString placed = QDir(files).filePath(name);
        const int reserved = reserve(infoFile, placed, info);
        if (reserved < 0)
            return failed(infoFile, errno, error);
        if (reserved == 0)
            continue;
        if (::rename(native(path).constData(), native(placed).constData()) == 0)
            return placed;
        const int cause = errno;
        ::unlink(native(infoFile).constData());
        return failed(path, cause, error);
    }
    return failed(files, EEXIST, error);
}

} // namespace

QString Trash::moveToTrash(const QString& path, QString* error)
{
    const TrashFolder trash = trashFor(path);
    if (trash.path.isEmpty()) {
        *error = QDir::toNativeSeparators(path) + QStringLiteral(": ごみ箱がありません");
        return {};
    }
    return put(path, trash, error);
}

} // namespace rova::os
