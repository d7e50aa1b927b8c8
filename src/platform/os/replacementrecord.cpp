#include "platform/os/replacementrecord.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace rova::os {

namespace {

const QLatin1String kRecordName(".replacement");
const QLatin1String kKeptFolder(".old");
const QByteArray kFirstLine("rova-replacement 1");

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString recordOf(const QString& stagingFolder)
{
    return QDir(stagingFolder).filePath(kRecordName);
}

/// Whether `path` names an entry of its folder (a link counts as itself).
bool entryExists(const QString& path)
{
    struct stat status { };
    return ::lstat(native(path).constData(), &status) == 0;
}

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error(fileErrorText(path, error).toStdString());
}

QByteArray encode(const std::vector<ReplacementRecord::Entry>& entries)
{
    QByteArray bytes = kFirstLine + '\n';
    for (const ReplacementRecord::Entry& entry : entries)
        bytes += native(entry.placed) + '\t' + native(entry.old) + '\t' + native(entry.kept) + '\n';
    return bytes;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return false;
        done += written < 0 ? 0 : written;
    }
    return true;
}

/// Writes `bytes` into the new file `path`, synced; 0 or the system's error.
int writeSynced(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return written ? 0 : error;
}

/// One entry put back: the old version into its place, then the new file out where it went in
/// under another name (or where there was no old version).
void undoEntry(
    const QString& stagingFolder, const QString& folder, const ReplacementRecord::Entry& entry)
{
    const bool newIn
        = !entry.placed.isEmpty() && !entryExists(QDir(stagingFolder).filePath(entry.placed));
    const QString kept = QDir(ReplacementRecord::keptFolder(stagingFolder)).filePath(entry.kept);
    const QString old = QDir(folder).filePath(entry.old);
    // Still a second link of the file in place where the replacement had not come to it: the
    // rename of one link over another of the same file changes nothing.
    if (!entry.kept.isEmpty() && entryExists(kept)
        && ::rename(native(kept).constData(), native(old).constData()) != 0)
        fail(old, errno);
    const QString placed = QDir(folder).filePath(entry.placed);
    if (newIn && entry.placed != entry.old && ::unlink(native(placed).constData()) != 0
        && errno != ENOENT)
        fail(placed, errno);
}

} // namespace

int ReplacementRecord::write(const QString& stagingFolder, const std::vector<Entry>& entries)
{
    if (::mkdir(native(keptFolder(stagingFolder)).constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    // Written whole under another name first: a record is there complete or not at all.
    const QString unfinished = recordOf(stagingFolder) + QLatin1String(".new");
    if (const int error = writeSynced(unfinished, encode(entries)); error != 0) {
        ::unlink(native(unfinished).constData());
        return error;
    }
    if (::rename(native(unfinished).constData(), native(recordOf(stagingFolder)).constData()) != 0
        || !FolderFiles::syncToDisk(stagingFolder))
        return errno;
    return 0;
}

bool ReplacementRecord::existsIn(const QString& stagingFolder)
{
    return entryExists(recordOf(stagingFolder));
}

std::vector<ReplacementRecord::Entry> ReplacementRecord::read(const QString& stagingFolder)
{
    QFile file(recordOf(stagingFolder));
    if (!file.open(QIODevice::ReadOnly))
        fail(file.fileName(), errno);
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.front() != kFirstLine)
        throw std::runtime_error(
            QStringLiteral("%1: ﾌｧｲﾙが壊れています").arg(file.fileName()).toStdString());
    std::vector<Entry> entries;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> names = lines[i].split('\t');
        if (names.size() == 3)
            entries.push_back({QFile::decodeName(names[0]), QFile::decodeName(names[1]),
                QFile::decodeName(names[2])});
    }
    return entries;
}

void ReplacementRecord::undo(const QString& stagingFolder, const QString& folder)
{
    const std::vector<Entry> entries = read(stagingFolder);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        undoEntry(stagingFolder, folder, *entry);
    if (!FolderFiles::syncToDisk(folder))
        fail(folder, errno);
}

void ReplacementRecord::remove(const QString& stagingFolder)
{
    ::unlink(native(recordOf(stagingFolder)).constData());
    FolderFiles::syncToDisk(stagingFolder);
}

QString ReplacementRecord::keptFolder(const QString& stagingFolder)
{
    return QDir(stagingFolder).filePath(kKeptFolder);
}

} // namespace rova::os
