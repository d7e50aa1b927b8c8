/*
 * Keeps a process-wide, mutex-guarded list of the folders this process uses, each identified by
 * device and inode and carrying its folder id. It translates between full paths and common names
 * of the form prefix, id, then "/file". note and registerFolder fill the list, and only
 * registerFolder makes ids and rejects a duplicate. commonName maps a path's parent folder to its
 * id, and localName maps back, re-reading missing ids before it gives up. An entry whose path no
 * longer leads to the same device and inode is dropped during lookups.
 */
#include "platform/db/sharedfoldernames.h"

#include "platform/db/databaseerror.h"
#include "platform/db/folderid.h"
#include "platform/db/sharedfoldervfs.h"

#include <QDir>
#include <QFile>

#include <mutex>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace rova::db {

namespace {

/// A folder this process uses: its path, what identifies it on this machine whatever path
/// reaches it, and its id (empty while it has none).
struct KnownFolder {
    QByteArray path; ///< encoded, without a trailing separator
    dev_t device = 0;
    ino_t inode = 0;
    QByteArray id;
};

struct Registry {
    std::mutex mutex;
    std::vector<KnownFolder> folders;
    // Set by a failed localName and cleared by takeLastUnknownId.
    QString lastUnknownId;
};

// SQLite calls the file layer from any thread that has a connection (the backup thread).
Registry& registry()
{
    static Registry folders;
    return folders;
}

std::optional<KnownFolder> folderAt(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir(folder).absolutePath()));
    struct stat status { };
    // A missing path or a non-directory yields nothing, and the callers then do nothing.
    if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    return KnownFolder{path, status.st_dev, status.st_ino, {}};
}

/// Whether `known` is still the folder at its path: one deleted since may have left its inode
/// to another folder.
bool stillThere(const KnownFolder& known)
{
    struct stat status { };
    return ::stat(known.path.constData(), &status) == 0 && status.st_dev == known.device
        && status.st_ino == known.inode;
}

/// Forgets the folders that are no longer at their paths.
void forgetGone(std::vector<KnownFolder>& folders)
{
    std::erase_if(folders, [](const KnownFolder& known) { return !stillThere(known); });
}

KnownFolder* sameFolder(std::vector<KnownFolder>& folders, const KnownFolder& folder)
{
    // When the match is stale, forgetGone removes every stale entry and may move the rest, hence
    // the break; the second pass searches the survivors again.
    for (int pass = 0; pass < 2; ++pass) {
        for (KnownFolder& known : folders)
            if (known.device == folder.device && known.inode == folder.inode) {
                if (stillThere(known))
                    return &known;
                forgetGone(folders);
                break;
            }
    }
    return nullptr;
}

KnownFolder* withId(std::vector<KnownFolder>& folders, const QByteArray& id)
{
    for (int pass = 0; pass < 2; ++pass) {
        for (KnownFolder& known : folders)
            if (known.id == id) {
                if (stillThere(known))
                    return &known;
                forgetGone(folders);
                break;
            }
    }
    return nullptr;
}

QString duplicateIdMessage(const KnownFolder& first, const KnownFolder& second)
{
    return QStringLiteral("ﾌｫﾙﾀﾞ '%1' と '%2' は同じﾌｫﾙﾀﾞ ID を持っています "
                          "(ﾌｫﾙﾀﾞごと複写したときの %3)。\r\n"
                          "複写した方のﾌｫﾙﾀﾞの %3 を、そのﾌｫﾙﾀﾞを使うﾌﾟﾛｸﾞﾗﾑをすべて終了してから"
                          "削除してください。")
        .arg(QFile::decodeName(first.path), QFile::decodeName(second.path),
            QStringLiteral(".rova6-locks/FOLDER.id"));
}

/// Adds `folder` (known by its device and inode) with `id` unless its id is another folder's:
/// then the other one, which keeps it.
const KnownFolder* add(std::vector<KnownFolder>& folders, KnownFolder folder, const QString& id)
{
    folder.id = id.toLatin1();
    // An empty id is never checked for clashes, so any number of folders without an id can
    // coexist.
    if (!folder.id.isEmpty())
        if (const KnownFolder* other = withId(folders, folder.id))
            return other;
    // A folder already known by device and inode keeps its entry and takes the new id. Only an id
    // clash returns a non-null pointer.
    if (KnownFolder* known = sameFolder(folders, folder)) {
        known->id = folder.id;
        return nullptr;
    }
    folders.push_back(folder);
    return nullptr;
}

/// Reads the ids of the known folders that had none again (one made since by another program).
void readMissingIds(std::vector<KnownFolder>& folders)
{
    for (KnownFolder& known : folders) {
        if (!known.id.isEmpty())
            continue;
        const QByteArray id = FolderId::read(QFile::decodeName(known.path)).toLatin1();
        // An id another live folder already holds is skipped, so that no two entries ever share an
        // id.
        if (!id.isEmpty() && !withId(folders, id))
            known.id = id;
    }
}

} // namespace

void SharedFolderNames::note(const QString& folder)
{
    SharedFolderVfs::install();
    const std::optional<KnownFolder> found = folderAt(folder);
    if (!found)
        return;
    // The id file is read before the lock is taken, so no file I/O happens under the mutex.
    const QString id = FolderId::read(folder);
    Registry& known = registry();
    const std::lock_guard lock(known.mutex);
    // A folder already known with an id keeps it; note never replaces an id.
    if (const KnownFolder* same = sameFolder(known.folders, *found); same && !same->id.isEmpty())
        return;
    add(known.folders, *found, id);
}

void SharedFolderNames::registerFolder(const QString& folder)
{
    SharedFolderVfs::install();
    const std::optional<KnownFolder> found = folderAt(folder);
    if (!found)
        return;
    Registry& known = registry();
    {
        const std::lock_guard lock(known.mutex);
        if (const KnownFolder* same = sameFolder(known.folders, *found); same && !same->id.isEmpty())
            return;
    }
    // readOrMake may write the id file, so it runs outside the lock. Another thread may add the
    // folder in the meantime, and add handles that case.
    const QString id = FolderId::readOrMake(folder);
    const std::lock_guard lock(known.mutex);
    if (const KnownFolder* other = add(known.folders, *found, id))
        throw DatabaseError(duplicateIdMessage(*other, *found));
}

QByteArray SharedFolderNames::commonName(const QByteArray& path)
{
    // A slash at 0 or none at all leaves no parent folder, so the path is returned unchanged. For
    // "/data/T.DB", slash is 5 and the parent is "/data".
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0)
        return path;
    struct stat status { };
    if (::stat(path.left(slash).constData(), &status) != 0)
        return path;
    Registry& known = registry();
    const std::lock_guard lock(known.mutex);
    // The parent is matched by device and inode, so any path that reaches the folder, such as
    // another mount point, gives the same common name.
    const KnownFolder* folder = sameFolder(known.folders, KnownFolder{{}, status.st_dev, status.st_ino, {}});
    if (!folder || folder->id.isEmpty())
        return path;
    // For a folder with id <id>, "/data/T.DB" becomes "/:rova6-shared/<id>/T.DB".
    return kPrefix + folder->id + path.mid(slash);
}

std::optional<QByteArray> SharedFolderNames::localName(const char* name)
{
    const QByteArray text(name);
    if (!text.startsWith(kPrefix))
        return text;
    // sizeof counts the terminating zero, so the id starts at 15, the prefix's length.
    const qsizetype idStart = qsizetype(sizeof kPrefix) - 1;
    const qsizetype slash = text.indexOf('/', idStart);
    if (slash < 0)
        return std::nullopt;
    const QByteArray id = text.mid(idStart, slash - idStart);
    Registry& known = registry();
    const std::lock_guard lock(known.mutex);
    const KnownFolder* folder = withId(known.folders, id);
    // The folder may have gained an id from another program since it was noted.
    if (!folder) {
        readMissingIds(known.folders);
        folder = withId(known.folders, id);
    }
    if (!folder) {
        known.lastUnknownId = QString::fromLatin1(id);
        return std::nullopt;
    }
    return folder->path + text.mid(slash);
}

QString SharedFolderNames::userPath(const QString& name)
{
    const std::optional<QByteArray> local = localName(QFile::encodeName(name).constData());
    // When a common name is unknown, the name is returned exactly as SQLite reported it.
    return local ? QFile::decodeName(*local) : name;
}

QString SharedFolderNames::takeLastUnknownId()
{
    Registry& known = registry();
    const std::lock_guard lock(known.mutex);
    // Taking the id clears it, so each unknown id is reported at most once.
    return std::exchange(known.lastUnknownId, QString());
}

} // namespace rova::db
