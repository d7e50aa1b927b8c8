#include "platform/db/sharedfoldervfs.h"

#include "platform/db/layeredvfs.h"
#include "platform/db/sharedfoldernames.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace rova::db {

namespace {

sqlite3_vfs* underlying = nullptr;

/// What follows the underlying layer's file in ours: the local name it was opened with, which
/// SQLite's own layer keeps using while the file is open (for the shared memory's name).
struct FileTail {
    char* localName;
};

/// Where the tail lies behind the underlying layer's file, aligned for it.
int tailOffset()
{
    constexpr int alignment = int(alignof(FileTail));
    return (underlying->szOsFile + alignment - 1) / alignment * alignment;
}

FileTail* tailOf(sqlite3_file* file)
{
    return reinterpret_cast<FileTail*>(reinterpret_cast<char*>(file) + tailOffset());
}

/// The underlying layer's methods with a close that frees the file's local name; one copy for
/// each table of methods the layer hands out.
struct ClosingMethods {
    sqlite3_io_methods methods;
    const sqlite3_io_methods* original;
};

int closeFile(sqlite3_file* file)
{
    const auto* closing = reinterpret_cast<const ClosingMethods*>(file->pMethods);
    const int rc = closing->original->xClose(file);
    std::free(tailOf(file)->localName);
    tailOf(file)->localName = nullptr;
    return rc;
}

const sqlite3_io_methods* closingMethodsOf(const sqlite3_io_methods* original)
{
    static std::mutex mutex;
    static std::map<const sqlite3_io_methods*, ClosingMethods> copies;
    const std::lock_guard lock(mutex);
    auto [it, added] = copies.try_emplace(original);
    if (added) {
        it->second.methods = *original;
        it->second.methods.xClose = closeFile;
        it->second.original = original;
    }
    return &it->second.methods;
}

/// `name` in a buffer of its own ending in four zero bytes, as SQLite's layer expects of a
/// database's name (its parameters, none here, would follow).
char* heldName(const QByteArray& name)
{
    char* held = static_cast<char*>(std::calloc(size_t(name.size()) + 4, 1));
    if (held)
        std::memcpy(held, name.constData(), size_t(name.size()));
    return held;
}

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    FileTail* tail = tailOf(file);
    tail->localName = nullptr;
    file->pMethods = nullptr;
    const char* opened = name;
    if (name) {
        const std::optional<QByteArray> local = SharedFolderNames::localName(name);
        if (!local)
            return SQLITE_CANTOPEN;
        tail->localName = heldName(*local);
        if (!tail->localName)
            return SQLITE_NOMEM;
        opened = tail->localName;
    }
    const int rc = underlying->xOpen(underlying, opened, file, flags, outFlags);
    if (file->pMethods)
        file->pMethods = closingMethodsOf(file->pMethods);
    else {
        std::free(tail->localName);
        tail->localName = nullptr;
    }
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    const std::optional<QByteArray> local = SharedFolderNames::localName(name);
    if (!local)
        return SQLITE_IOERR_DELETE;
    return underlying->xDelete(underlying, local->constData(), syncFolder);
}

// A name no known folder has is neither there nor missing: a journal naming it stays hot.
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    const std::optional<QByteArray> local = SharedFolderNames::localName(name);
    if (!local)
        return SQLITE_IOERR_ACCESS;
    return underlying->xAccess(underlying, local->constData(), flags, out);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    const int rc = underlying->xFullPathname(underlying, name, size, out);
    if (rc != SQLITE_OK && rc != SQLITE_OK_SYMLINK)
        return rc;
    const QByteArray common = SharedFolderNames::commonName(QByteArray(out));
    if (common.size() >= size)
        return SQLITE_CANTOPEN;
    std::memcpy(out, common.constData(), size_t(common.size()) + 1);
    return rc;
}

sqlite3_vfs sharedFolderVfs()
{
    sqlite3_vfs vfs = layeredVfs(underlying, "rova-shared-folders", tailOffset() + int(sizeof(FileTail)));
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    return vfs;
}

} // namespace

void SharedFolderVfs::install()
{
    static const bool installed = [] {
        sqlite3_initialize();
        underlying = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs = sharedFolderVfs();
        return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }();
    Q_UNUSED(installed);
}

} // namespace rova::db
