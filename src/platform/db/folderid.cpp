#include "platform/db/folderid.h"

#include "platform/db/databaseerror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::db {

namespace {

const QLatin1String kLockFolder(".rova6-locks");
constexpr int kIdLength = 32;

bool isId(const QByteArray& text)
{
    if (text.size() != kIdLength)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

QByteArray newId()
{
    QByteArray bytes(kIdLength / 2, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes.toHex();
}

/// Writes `id` into a new file at `path` and syncs it; false when it cannot.
bool writeNewFile(const QByteArray& path, const QByteArray& id)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, id.constData(), size_t(id.size())) == id.size() && ::fsync(fd) == 0;
    ::close(fd);
    return written;
}

/// Gives the file `aside` the name `target` unless a file has it: a hard link, or where the file
/// system makes none (some network shares), a rename that replaces nothing.
void putInPlace(const QByteArray& aside, const QByteArray& target)
{
    if (::link(aside.constData(), target.constData()) == 0 || errno == EEXIST)
        return;
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE);
}

/// Whether something is under the id file's name, whatever it is (a link, a folder, a file).
bool somethingAt(const QByteArray& path)
{
    struct stat status { };
    return ::lstat(path.constData(), &status) == 0;
}

QString damagedIdMessage(const QString& path)
{
    return QStringLiteral("ﾌｫﾙﾀﾞ ID のﾌｧｲﾙ '%1' が壊れています。\r\n"
                          "そのﾌｫﾙﾀﾞを使うﾌﾟﾛｸﾞﾗﾑをすべて終了してから、このﾌｧｲﾙを削除してください。")
        .arg(path);
}

} // namespace

QString FolderId::pathOf(const QString& folder)
{
    return QDir(folder).filePath(kLockFolder + QLatin1String("/FOLDER.id"));
}

QString FolderId::read(const QString& folder)
{
    const QByteArray path = QFile::encodeName(pathOf(folder));
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[kIdLength + 1] = {};
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const QByteArray text(buffer, got > 0 ? int(got) : 0);
    return isId(text) ? QString::fromLatin1(text) : QString();
}

QString FolderId::readOrMake(const QString& folder)
{
    if (const QString id = read(folder); !id.isEmpty())
        return id;
    if (!somethingAt(QFile::encodeName(pathOf(folder))))
        return make(folder);
    if (const QString id = read(folder); !id.isEmpty())
        return id; // made by another program between the two looks
    refuseDamaged(folder);
    return {};
}

// An id file is made whole before it gets its name, so one that is there and holds no id was
// damaged, emptied or replaced since. Its folder would go on without an id, and the journals of
// a workstation writing there would name its files by this workstation's own path, which
// another workstation reaching the folder under another path takes as missing. Only a user who
// may write the folder writes journals there.
void FolderId::refuseDamaged(const QString& folder)
{
    const QByteArray lockFolder = QFile::encodeName(QDir(folder).filePath(kLockFolder));
    if (::access(lockFolder.constData(), W_OK) == 0)
        throw DatabaseError(damagedIdMessage(pathOf(folder)));
}

// The new id is written whole under a name of its own and linked into place, which fails
// when another program was first: then its id is the folder's.
QString FolderId::make(const QString& folder)
{
    const QString lockFolder = QDir(folder).filePath(kLockFolder);
    ::mkdir(QFile::encodeName(lockFolder).constData(), 0777);
    const QByteArray id = newId();
    const QByteArray aside = QFile::encodeName(
        QDir(lockFolder).filePath(QStringLiteral("FOLDER.id.%1").arg(QString::fromLatin1(id))));
    if (!writeNewFile(aside, id)) {
        ::unlink(aside.constData());
        return {};
    }
    putInPlace(aside, QFile::encodeName(pathOf(folder)));
    ::unlink(aside.constData());
    return read(folder);
}

} // namespace rova::db
