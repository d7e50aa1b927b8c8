#include "platform/os/folderreplacement.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"
#include "platform/os/stagingfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace rova::os {

namespace {

constexpr char kKeptFolder[] = ".old";

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

/// The file `name` of `folder` in whatever spelling it has; empty when there is none (a folder
/// of that name is no file to replace: the rename over it fails).
QString existingFile(const QString& folder, const QString& name)
{
    const QString path = FolderFiles::find(folder, name);
    return QFileInfo(path).isFile() ? path : QString();
}

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error(fileErrorText(path, error).toStdString());
}

/// Flushes a file (or a folder's entries) to disk; false with errno set when it cannot.
bool syncToDisk(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

/// One change of the commit: `placed` is the path a staged file was renamed to, `old` the
/// path of the file it replaced or dropped, `kept` where that file's old version waits.
struct FolderReplacement::Step {
    QString placed;
    QString old;
    QString kept;
};

FolderReplacement::FolderReplacement(const QString& folder)
    : folder_(QDir(folder).absolutePath())
    , staging_(std::make_unique<StagingFolder>(folder_))
{
}

FolderReplacement::~FolderReplacement() = default;

QString FolderReplacement::stagingFolder() const
{
    return staging_->path();
}

void FolderReplacement::dropOnCommit(const QString& name)
{
    dropped_ << name;
}

void FolderReplacement::commit()
{
    const QStringList staged = QDir(stagingFolder()).entryList(QDir::Files);
    for (const QString& name : staged)
        if (!syncToDisk(QDir(stagingFolder()).filePath(name)))
            fail(QDir(stagingFolder()).filePath(name), errno);
    std::vector<Step> done;
    try {
        for (const QString& name : staged)
            replace(name, done);
        for (const QString& name : dropped_)
            if (!staged.contains(name, Qt::CaseInsensitive))
                drop(name, done);
    } catch (...) {
        undo(done);
        throw;
    }
    syncToDisk(folder_);
}

// The old version is kept (a second link to it, or the file moved aside where links are not
// to be had) before the new one is renamed over it.
void FolderReplacement::replace(const QString& name, std::vector<Step>& done)
{
    Step step;
    step.old = existingFile(folder_, name);
    if (!step.old.isEmpty())
        step.kept = keepOld(step.old);
    const QString target = QDir(folder_).filePath(name);
    if (::rename(native(QDir(stagingFolder()).filePath(name)).constData(), native(target).constData())
        != 0) {
        const int error = errno;
        done.push_back(step);
        fail(target, error);
    }
    step.placed = target;
    done.push_back(step);
    if (!step.old.isEmpty() && step.old != target && ::unlink(native(step.old).constData()) != 0
        && errno != ENOENT)
        fail(step.old, errno);
}

void FolderReplacement::drop(const QString& name, std::vector<Step>& done)
{
    Step step;
    step.old = existingFile(folder_, name);
    if (step.old.isEmpty())
        return;
    step.kept = keepOld(step.old);
    done.push_back(step);
    if (::unlink(native(step.old).constData()) != 0 && errno != ENOENT)
        fail(step.old, errno);
}

QString FolderReplacement::keepOld(const QString& path)
{
    const QDir kept(QDir(stagingFolder()).filePath(QString::fromLatin1(kKeptFolder)));
    if (!kept.exists() && !QDir().mkpath(kept.path()))
        fail(kept.path(), errno);
    const QString copy = kept.filePath(QString::number(++kept_));
    if (::link(native(path).constData(), native(copy).constData()) == 0)
        return copy;
    if (::rename(native(path).constData(), native(copy).constData()) != 0)
        fail(path, errno);
    return copy;
}

// Back to the old versions, latest change first; what cannot be undone stays where it is.
void FolderReplacement::undo(const std::vector<Step>& done)
{
    for (auto step = done.rbegin(); step != done.rend(); ++step) {
        if (!step->placed.isEmpty() && step->placed != step->old)
            ::unlink(native(step->placed).constData());
        if (!step->kept.isEmpty())
            ::rename(native(step->kept).constData(), native(step->old).constData());
    }
}

} // namespace rova::os
