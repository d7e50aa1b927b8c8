/*
 * Names the files that make up an items master and replaces them in a folder as one unit. replace
 * checks the folder, holds each table against other users and registers the old table files and
 * companions for dropping. It then has the caller's `make` write a new master into a staging
 * folder and commits. copy fills that staging folder from a source folder's tables and companions
 * and lets a caller's hook finish them first. Errors from the staging work are reworded to name
 * the target folder's files.
 */
#include "features/masters/folders/itemsmasterfiles.h"

#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"
#include "platform/db/tablefiles.h"
#include "platform/os/fileerror.h"
#include "platform/os/folderfiles.h"
#include "platform/os/folderreplacement.h"
#include "platform/os/readablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <vector>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

// Adds owner read and write to the permissions the file already has, so a copy of a read-only file
// becomes writable.
void makeWritable(const QString& path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner);
}

void copyFile(const QString& source, const QString& target, const QString& name)
{
    // An empty result means the source has no such companion, and it is skipped.
    const QString from = os::FolderFiles::find(source, name);
    if (from.isEmpty())
        return;
    const QString to = QDir(target).filePath(name);
    // A nonzero error code means the source is not a readable regular file; it is reported with
    // its read-error text.
    if (const int error = os::regularFileError(from); error != 0)
        throw std::runtime_error(os::readErrorText(from, error).toStdString());
    QFile file(from);
    // QFile::copy does not overwrite an existing file, so the staging folder must not yet hold
    // this name.
    if (!file.copy(to))
        throw std::runtime_error((to + u": "_s + file.errorString()).toStdString());
    makeWritable(to);
}

/// Runs `make` on the staging folder of `replacement`; a failure names the folder's own files,
/// never the staging folder the user does not know (a duplicate key names no file).
void makeNamingTheFolder(
    const os::FolderReplacement& replacement, const std::function<void(const QString&)>& make)
{
    try {
        make(replacement.stagingFolder());
    } catch (const db::KeyViolation&) {
        throw;
    } catch (const std::runtime_error& error) {
        // Other failures are rewritten to name the folder's own files, not the staging folder.
        throw db::DatabaseError(replacement.namedInFolder(QString::fromUtf8(error.what())));
    }
}

} // namespace

QStringList ItemsMasterFiles::tables()
{
    using namespace model::schema;
    // Items come first; replace and copy handle the tables in this order.
    return {QString::fromLatin1(kItemsTable), QString::fromLatin1(kClassificationsTable),
        QString::fromLatin1(kSetRowsTable)};
}

QStringList ItemsMasterFiles::companions()
{
    return QStringList{u"Q8hincol.dat"_s} + priceBookSettings();
}

QStringList ItemsMasterFiles::priceBookSettings()
{
    return {u"hinload_KB.dat"_s, u"hinload_SK.dat"_s};
}

bool ItemsMasterFiles::holdsItemsMaster(const QString& folder)
{
    // An empty folder is never taken to hold a master, and the disk is not consulted.
    return !folder.isEmpty()
        && db::tablefiles::exists(folder, QString::fromLatin1(model::schema::kItemsTable));
}

bool ItemsMasterFiles::sameFolder(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // Canonical paths are compared only when both paths exist. Otherwise cleaned absolute paths
    // are compared, so "C:/a/" and "C:/a" still match.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

QString ItemsMasterFiles::folderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    // A whitespace-only path counts as a missing folder.
    if (folder.trimmed().isEmpty() || !info.exists() || !info.isDir())
        return u"ﾌｫﾙﾀﾞが見つかりません。'"_s + folder + u"'"_s;
    if (!info.isWritable())
        return u"ﾌｫﾙﾀﾞに書き込めません。'"_s + folder + u"'"_s;
    return {};
}

void ItemsMasterFiles::replace(
    const QString& folder, const std::function<void(const QString&)>& make, const QStringList& kept)
{
    if (const QString problem = folderProblem(folder); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    // The holds are released when this function returns, whether after the commit or through an
    // exception.
    std::vector<db::TableFileLock> holds; // no process opens the master until it is replaced
    for (const QString& table : tables())
        holds.push_back(db::tablefiles::holdForReplacing(folder, table));
    os::FolderReplacement replacement(folder);
    // The old table files are registered for dropping only once every table is held.
    for (const QString& table : tables())
        for (const QString& file : db::tablefiles::filesOfClosed(folder, table))
            replacement.dropOnCommit(file);
    // Kept companions are matched case-insensitively: kept {"HINLOAD_KB.DAT"} spares
    // hinload_KB.dat.
    for (const QString& name : companions())
        if (!kept.contains(name, Qt::CaseInsensitive))
            replacement.dropOnCommit(name);
    makeNamingTheFolder(replacement, make);
    // Reached only when `make` returned; an exception from `make` skips the commit.
    replacement.commit();
}

void ItemsMasterFiles::copy(const QString& source, const QString& target,
    const std::function<void(const QString&)>& finish)
{
    // Bad arguments are refused before any table is held.
    if (source.isEmpty() || target.isEmpty() || sameFolder(source, target))
        throw std::invalid_argument("an items master is copied between two folders");
    replace(target, [&](const QString& staging) {
        for (const QString& table : tables()) {
            // A table the source lacks is not copied, and the target's old one is dropped at
            // commit, so the target ends without it.
            if (!db::tablefiles::exists(source, table))
                continue;
            db::tablefiles::copy(source, table, staging);
            makeWritable(db::tablefiles::resolve(staging, table));
        }
        for (const QString& name : companions())
            copyFile(source, staging, name);
        // The hook runs inside the staging folder, before the commit.
        if (finish)
            finish(staging);
    });
}

QString ItemsMasterFiles::backupFolderName(const QDateTime& when)
{
    // The 24-hour hour applies, since the format has no AM/PM marker.
    return u"h"_s + when.toString(u"yyyyMMdd_hhmmss"_s);
}

} // namespace rova::masters
