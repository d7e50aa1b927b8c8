#include "platform/os/folderreplacement.h"

#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"
#include "platform/os/stagingfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <stdexcept>
#include <unistd.h>

namespace rova::os {

namespace {

using Entry = ReplacementRecord::Entry;

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

/// The name of the file `name` of `folder` in whatever spelling it has; empty when there is
/// none (a folder of that name is no file to replace: the rename over it fails).
QString existingFile(const QString& folder, const QString& name)
{
    const QString path = FolderFiles::find(folder, name);
    return QFileInfo(path).isFile() ? QFileInfo(path).fileName() : QString();
}

[[noreturn]] void fail(const QString& path, int error)
{
    throw std::runtime_error(fileErrorText(path, error).toStdString());
}

} // namespace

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

// Nothing in the folder changes before the record of the whole replacement is on disk; from
// then on it is undone by the record, here or by the next process, until it is complete.
void FolderReplacement::commit()
{
    const QStringList staged = QDir(stagingFolder()).entryList(QDir::Files);
    for (const QString& name : staged)
        if (!FolderFiles::syncToDisk(QDir(stagingFolder()).filePath(name)))
            fail(QDir(folder_).filePath(name), errno);
    const std::vector<Entry> entries = plan(staged);
    if (const int error = ReplacementRecord::write(stagingFolder(), entries); error != 0)
        fail(folder_, error);
    try {
        for (const Entry& entry : entries)
            carryOut(entry);
        if (!FolderFiles::syncToDisk(folder_))
            fail(folder_, errno);
    } catch (...) {
        putOldVersionsBack();
        throw;
    }
    ReplacementRecord::remove(stagingFolder());
}

QString FolderReplacement::namedInFolder(const QString& text) const
{
    return QString(text).replace(
        QDir::toNativeSeparators(stagingFolder()), QDir::toNativeSeparators(folder_));
}

/// Every staged file in its place, then every file named for dropping that the folder has,
/// each old version with the name it is kept under.
std::vector<Entry> FolderReplacement::plan(const QStringList& staged) const
{
    std::vector<Entry> entries;
    QSet<QString> planned;
    const auto add = [&](const QString& placed, const QString& old) {
        const QString kept = old.isEmpty() ? QString() : QString::number(entries.size() + 1);
        entries.push_back({placed, old, kept});
        planned.insert(old);
    };
    for (const QString& name : staged)
        add(name, existingFile(folder_, name));
    for (const QString& name : dropped_) {
        const QString old = existingFile(folder_, name);
        if (!staged.contains(name, Qt::CaseInsensitive) && !old.isEmpty() && !planned.contains(old))
            add(QString(), old);
    }
    return entries;
}

void FolderReplacement::carryOut(const Entry& entry)
{
    if (!entry.old.isEmpty())
        keepOld(entry);
    if (!entry.placed.isEmpty()) {
        const QString target = QDir(folder_).filePath(entry.placed);
        const QString staged = QDir(stagingFolder()).filePath(entry.placed);
        if (::rename(native(staged).constData(), native(target).constData()) != 0)
            fail(target, errno);
        if (entry.old.isEmpty() || entry.old == entry.placed)
            return;
    }
    const QString old = QDir(folder_).filePath(entry.old);
    if (::unlink(native(old).constData()) != 0 && errno != ENOENT)
        fail(old, errno);
}

// The old version is kept (a second link to it, or the file moved aside where links are not
// to be had) before the new one is renamed over it.
void FolderReplacement::keepOld(const Entry& entry)
{
    const QString old = QDir(folder_).filePath(entry.old);
    const QString kept = QDir(ReplacementRecord::keptFolder(stagingFolder())).filePath(entry.kept);
    if (::link(native(old).constData(), native(kept).constData()) == 0)
        return;
    if (::rename(native(old).constData(), native(kept).constData()) != 0)
        fail(old, errno);
}

// Where the old versions cannot all be put back now, the staging folder stays with its record
// for the next process to open the folder.
void FolderReplacement::putOldVersionsBack()
{
    try {
        ReplacementRecord::undo(stagingFolder(), folder_);
        ReplacementRecord::remove(stagingFolder());
    } catch (const std::exception&) {
        staging_->keep();
    }
}

} // namespace rova::os
