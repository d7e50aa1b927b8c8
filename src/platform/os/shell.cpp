/*
 * Carries out Shell's services. Opening goes to one program-wide handler when one is set, else to
 * QDesktopServices. Each file operation expands every source into files and runs one per-file
 * function on each, collecting one FileResult per file in source order. A copy is written beside
 * its target under "<target>.~copy" and then renamed over it.
 */
#include "shell.h"

#include "platform/os/fileerror.h"
#include "platform/os/readablefile.h"
#include "platform/os/trash.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace rova::os {

namespace {

// A function-local static, made on first use: the one handler that setOpenHandler replaces and
// openUrl consults.
Shell::OpenHandler& openHandler()
{
    static Shell::OpenHandler handler;
    return handler;
}

bool isPattern(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?');
}

FileResult failure(const QString& source, const QString& target, const QString& error)
{
    return {source, target, FileResult::Failed, error};
}

FileResult done(const QString& source, const QString& target = {})
{
    return {source, target, FileResult::Done, {}};
}

/// Runs `operation` on every file of every source, in order.
template <typename Operation>
FileResults forEachFile(const QStringList& sources, Operation operation)
{
    FileResults results;
    for (const QString& source : sources) {
        for (const QString& file : Shell::expand(source))
            results << operation(file);
    }
    return results;
}

FileResult trashFile(const QString& path)
{
    // isFile is false for folders as well as for missing paths, so both fail here before the trash
    // is consulted.
    if (!QFileInfo(path).isFile())
        return failure(path, {}, QStringLiteral("file not found"));
    QString trashError;
    if (const QString placed = Trash::moveToTrash(path, &trashError); !placed.isEmpty())
        return done(path, placed); // now the file's place in the trash
    // Never deleted for good in place of the trash: the file stays where it is.
    return failure(path, {}, trashError);
}

FileResult removeFile(const QString& path)
{
    QFile file(path);
    return file.remove() ? done(path) : failure(path, {}, file.errorString());
}

/// Replaces `target` by `temporary` in one step (rename(2) overwrites atomically).
bool replaceWith(const QString& temporary, const QString& target, QString* error)
{
    // Both names are in one folder, so the rename stays on one file system. The error text is
    // taken from errno before QFile::remove runs, since the remove may change errno.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData())
        == 0)
        return true;
    *error = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(temporary);
    return false;
}

FileResult copyFile(const QString& source, const QString& targetFolder)
{
    const QString target = QDir(targetFolder).filePath(QFileInfo(source).fileName());
    if (const int error = regularFileError(source); error != 0)
        return failure(source, target, readErrorCause(error));
    // QFile::copy refuses an existing destination, so a leftover from an earlier failed copy is
    // removed first.
    const QString temporary = target + ".~copy";
    QFile::remove(temporary);
    QFile file(source);
    if (!file.copy(temporary))
        return failure(source, target, file.errorString());
    QString error;
    return replaceWith(temporary, target, &error) ? done(source, target)
                                                  : failure(source, target, error);
}

} // namespace

Shell::OpenHandler Shell::setOpenHandler(OpenHandler handler)
{
    // std::exchange stores the new handler and hands back the old one, so a caller can put it back
    // later.
    return std::exchange(openHandler(), std::move(handler));
}

bool Shell::openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    // An empty std::function tests false, so the desktop's service is used.
    return openHandler() ? openHandler()(url) : QDesktopServices::openUrl(url);
}

bool Shell::openDocument(const QString& path)
{
    // Made absolute first, so the URL names the file even when the path is relative to the working
    // folder.
    return openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QStringList Shell::expand(const QString& source)
{
    const QFileInfo info(source);
    const QString name = info.fileName();
    if (!isPattern(name))
        return {source};
    QStringList filters{name};
    // For "report.*" the filter "report" is added, so a file named just "report" matches too. For
    // "*.*" the added filter is "*", which matches every name.
    if (name.endsWith(".*"))
        filters << name.chopped(2);
    const QDir folder = info.dir();
    QStringList files;
    const auto filter = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& match : folder.entryList(filters, filter, QDir::Name))
        files << folder.filePath(match);
    return files;
}

FileResults Shell::moveToTrash(const QStringList& sources)
{
    return forEachFile(sources, trashFile);
}

FileResults Shell::remove(const QStringList& sources)
{
    return forEachFile(sources, removeFile);
}

FileResults Shell::copy(const QStringList& sources, const QString& targetFolder)
{
    // Even when the folder cannot be made, every expanded file gets its own failed result, so the
    // results still list each file.
    if (!QDir().mkpath(targetFolder)) {
        return forEachFile(sources, [&](const QString& file) {
            return failure(file, targetFolder, QStringLiteral("cannot create the target folder"));
        });
    }
    return forEachFile(sources, [&](const QString& file) { return copyFile(file, targetFolder); });
}

FileResult Shell::rename(const QString& from, const QString& to)
{
    QFile file(from);
    return file.rename(to) ? done(from, to) : failure(from, to, file.errorString());
}

} // namespace rova::os
