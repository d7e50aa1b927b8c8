/*
 * Finds or makes the per-user folder under the system temporary folder, and clears entries left by
 * ended runs. path() makes it with mkdir at mode 0700. refusalOf then vets it with lstat, so a
 * link, a file or another user's folder is refused, and a wider mode is narrowed. removeDeadRuns
 * runs the same check before deleting anything, and it reads each entry's pid through processIdOf.
 */
#include "platform/os/usertemporaryfolder.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

QString folderName()
{
    return QStringLiteral("rova6-%1").arg(getuid());
}

/// Why the entry at `path` (looked at, never followed) cannot serve as this user's folder;
/// empty when it can, its mode narrowed to the owner first when wider.
QString refusalOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (lstat(name.constData(), &status) != 0)
        return fileErrorText(path, errno);
    const QString where = QDir::toNativeSeparators(path);
    if (!S_ISDIR(status.st_mode))
        return notAFolderText(path);
    if (status.st_uid != getuid())
        return where + QStringLiteral(": 他のﾕｰｻﾞｰのﾌｫﾙﾀﾞです");
    // Only the permission bits are compared, including setuid, setgid and sticky. A mismatch is
    // narrowed with chmod, and a failing chmod refuses the folder rather than leaving it wider.
    if ((status.st_mode & 07777) != kOwnerOnly && chmod(name.constData(), kOwnerOnly) != 0)
        return fileErrorText(path, errno);
    return {};
}

/// True when no process `pid` runs (a process of another user still counts as running).
bool processEnded(qint64 pid)
{
    // Signal 0 sends nothing and only checks the pid. EPERM leaves the process counted as running,
    // and a pid of 0 or less never counts as ended, so entries without a pid stay.
    return pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

QString UserTemporaryFolder::path(QString* error)
{
    const QString temp = QDir::tempPath();
    QString refusal;
    if (temp.isEmpty() || !QFileInfo(temp).isDir()) {
        refusal = fileErrorText(temp.isEmpty() ? qEnvironmentVariable("TMPDIR") : temp, ENOENT);
    } else {
        const QString folder = QDir(temp).filePath(folderName());
        // EEXIST is not a failure: the existing entry is then vetted by refusalOf, which catches
        // links and foreign folders.
        if (mkdir(QFile::encodeName(folder).constData(), kOwnerOnly) != 0 && errno != EEXIST)
            refusal = fileErrorText(folder, errno);
        else
            refusal = refusalOf(folder);
        if (refusal.isEmpty())
            return folder;
    }
    if (error)
        *error = temporaryFolderFailure(refusal);
    return {};
}

void UserTemporaryFolder::removeDeadRuns()
{
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return;
    const QString folder = QDir(temp).filePath(folderName());
    if (!QFileInfo(folder).isDir() || !refusalOf(folder).isEmpty())
        return;
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (processEnded(processIdOf(entry.fileName())))
            FolderFiles::removeEntry(entry.filePath());
    }
}

QString temporaryFolderFailure(const QString& reason)
{
    return QStringLiteral("一時ﾌｫﾙﾀﾞを作れません: %1").arg(reason);
}

qint64 UserTemporaryFolder::processIdOf(const QString& entryName)
{
    const QStringList parts = entryName.split(u'-');
    // Part 0 is the purpose and the last part is never read, so "pdf-1234-x" gives 1234 but
    // "pdf-1234" gives 0. A part with a leading '+' would parse as a number, so it is skipped.
    for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
        bool number = false;
        const qint64 pid = parts[i].toLongLong(&number);
        if (number && !parts[i].startsWith(u'+'))
            return pid;
    }
    return 0;
}

} // namespace rova::os
