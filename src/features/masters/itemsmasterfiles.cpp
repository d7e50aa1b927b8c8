/*
 * Checks, copies and deletes the files that make up one items master in a folder: three database
 * tables handled through db::tablefiles and three companion files handled as plain files. copy and
 * deleteFrom throw std::runtime_error or std::invalid_argument on failure, while source files that
 * are absent are skipped. Folder checks compare paths canonically when both exist, and return a
 * message for a missing or unwritable folder.
 */
#include "features/masters/itemsmasterfiles.h"

#include "model/schema/tablenames.h"
#include "platform/db/tablefiles.h"
#include "platform/os/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace rova::masters {

namespace {

using namespace Qt::StringLiterals;

void makeWritable(const QString& path)
{
    // Owner read and write are added to the file's current permissions, so a copy of a read-only
    // file can later be written and removed.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner | QFile::ReadOwner);
}

void removeFile(const QString& folder, const QString& name)
{
    // A file not found in the folder is not an error; a found one that cannot be removed throws
    // with its path and the reason.
    const QString path = os::FolderFiles::find(folder, name);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.remove())
        throw std::runtime_error(
            (path + u": "_s + file.errorString()).toStdString());
}

void copyFile(const QString& source, const QString& target, const QString& name)
{
    const QString from = os::FolderFiles::find(source, name);
    if (from.isEmpty())
        return;
    // The target's copy is removed first, since QFile::copy fails when the destination already
    // exists.
    removeFile(target, name);
    const QString to = QDir(target).filePath(name);
    QFile file(from);
    if (!file.copy(to))
        throw std::runtime_error((to + u": "_s + file.errorString()).toStdString());
    makeWritable(to);
}

} // namespace

QStringList ItemsMasterFiles::tables()
{
    using namespace model::schema;
    return {QString::fromLatin1(kItemsTable), QString::fromLatin1(kClassificationsTable),
        QString::fromLatin1(kSetRowsTable)};
}

QStringList ItemsMasterFiles::companions()
{
    return {u"Q8hincol.dat"_s, u"hinload_KB.dat"_s, u"hinload_SK.dat"_s};
}

bool ItemsMasterFiles::holdsItemsMaster(const QString& folder)
{
    // An empty folder name never holds a master; otherwise the items table must exist there.
    return !folder.isEmpty()
        && db::tablefiles::exists(folder, QString::fromLatin1(model::schema::kItemsTable));
}

bool ItemsMasterFiles::sameFolder(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // canonicalFilePath is empty for a missing path, so it is used only when both exist; otherwise
    // the cleaned absolute paths are compared, e.g. "a/b/../c" equals "a/c".
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

QString ItemsMasterFiles::folderProblem(const QString& folder)
{
    const QFileInfo info(folder);
    // A blank name, a missing path or a non-folder gives the not-found message; an existing folder
    // that cannot be written gives the other message; an empty result means the folder is usable.
    if (folder.trimmed().isEmpty() || !info.exists() || !info.isDir())
        return u"ﾌｫﾙﾀﾞが見つかりません。'"_s + folder + u"'"_s;
    if (!info.isWritable())
        return u"ﾌｫﾙﾀﾞに書き込めません。'"_s + folder + u"'"_s;
    return {};
}

void ItemsMasterFiles::deleteFrom(const QString& folder)
{
    if (const QString problem = folderProblem(folder); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    // Tables that are absent are skipped, so deleting from a partly filled folder still succeeds.
    for (const QString& table : tables())
        if (db::tablefiles::exists(folder, table))
            db::tablefiles::remove(folder, table);
    for (const QString& name : companions())
        removeFile(folder, name);
}

void ItemsMasterFiles::copy(const QString& source, const QString& target)
{
    // Empty names, or the same folder as sameFolder decides, are refused before any file is
    // touched.
    if (source.isEmpty() || target.isEmpty() || sameFolder(source, target))
        throw std::invalid_argument("an items master is copied between two folders");
    for (const QString& table : tables()) {
        // A table missing from the source leaves any copy in the target untouched, just as
        // copyFile does for companions.
        if (!db::tablefiles::exists(source, table))
            continue;
        db::tablefiles::copy(source, table, target);
        // The copied table file is found by name in the target and made writable.
        makeWritable(db::tablefiles::resolve(target, table));
    }
    for (const QString& name : companions())
        copyFile(source, target, name);
}

QString ItemsMasterFiles::backupFolderName(const QDateTime& when)
{
    // The time uses a 24-hour clock with two-digit fields, so 9:05:03 gives a name ending in
    // "_090503".
    return u"h"_s + when.toString(u"yyyyMMdd_hhmmss"_s);
}

} // namespace rova::masters
