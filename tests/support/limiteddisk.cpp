/*
 * Puts a layer in front of SQLite's default VFS that counts every change to a file as a step and
 * can raise SIGKILL at a chosen step. While a limit is set, writes that grow a file spend a shared
 * free-bytes budget and fail with SQLITE_FULL past it; truncates and deletes give bytes back.
 * `install` must run before the connections that should pass through it are opened. All counters
 * live in one DiskState behind one mutex. Folder changes from folderchanges.cpp count as steps
 * only after `countFolderChanges`.
 */
#include "limiteddisk.h"

#include "platform/db/layeredvfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <mutex>

#include <sys/stat.h>

namespace rova::test {

namespace {

struct DiskState {
    std::mutex mutex;
    bool limited = false;
    qint64 freeBytes = 0;
    bool ranOut = false;
    qint64 steps = 0;
    // Absolute step count at which the process kills itself.
    qint64 killAt = 0; ///< 0: no kill
    bool foldersCounted = false;
};

// A function-local static is built on first use, whichever caller comes first.
DiskState& disk()
{
    static DiskState state;
    return state;
}

sqlite3_vfs* underlying = nullptr;

/// A file of the layer: the underlying layer's file follows it in the same allocation.
struct LimitedFile {
    // `base` must come first so the sqlite3_file pointer SQLite passes can be cast to LimitedFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<LimitedFile*>(file)->real;
}

/// Counts one change to a file, killing the process where a test asked for it.
void changeStep()
{
    std::lock_guard lock(disk().mutex);
    ++disk().steps;
    // Steps are counted whether or not a room limit is set, so a kill point works on an unlimited
    // disk too.
    if (disk().killAt != 0 && disk().steps >= disk().killAt)
        std::raise(SIGKILL);
}

void giveBack(qint64 bytes)
{
    std::lock_guard lock(disk().mutex);
    // Bytes freed while no limit is set are not added, and a non-positive amount gives nothing
    // back.
    if (disk().limited && bytes > 0)
        disk().freeBytes += bytes;
}

qint64 sizeOf(sqlite3_file* real)
{
    sqlite3_int64 size = 0;
    // A failed size query counts as size 0, so the whole write is treated as growth.
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK)
        return 0;
    return size;
}

int fileClose(sqlite3_file* file)
{
    return realOf(file)->pMethods->xClose(realOf(file));
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

// A write that grows the file beyond the room left writes the part that fits, as a full disk
// does, and fails with the full-disk result.
int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    // `changeStep` takes the mutex itself, and std::mutex is not recursive, so it must run before
    // the lock below.
    changeStep();
    sqlite3_file* real = realOf(file);
    std::lock_guard lock(disk().mutex);
    if (!disk().limited)
        return real->pMethods->xWrite(real, buffer, amount, offset);
    const qint64 size = sizeOf(real);
    // Overwrites inside the file cost nothing. Size 1000, offset 900, amount 300: growth 200. With
    // 150 free, fits is 250, the file reaches 1150 and freeBytes drops to 0.
    const qint64 growth = std::max<qint64>(0, offset + amount - size);
    if (growth <= disk().freeBytes) {
        const int rc = real->pMethods->xWrite(real, buffer, amount, offset);
        if (rc == SQLITE_OK)
            disk().freeBytes -= growth;
        return rc;
    }
    const qint64 fits = std::max<qint64>(0, amount - (growth - disk().freeBytes));
    if (fits > 0 && real->pMethods->xWrite(real, buffer, int(fits), offset) == SQLITE_OK)
        disk().freeBytes -= std::max<qint64>(0, offset + fits - size);
    disk().ranOut = true;
    return SQLITE_FULL;
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    changeStep();
    sqlite3_file* real = realOf(file);
    // The size is read before truncating; a truncate that extends the file gives a negative
    // amount, which `giveBack` ignores.
    const qint64 before = sizeOf(real);
    const int rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK)
        giveBack(before - size);
    return rc;
}

int fileSync(sqlite3_file* file, int flags)
{
    changeStep();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int fileControl(sqlite3_file* file, int op, void* argument)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, argument);
}

int fileSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// Version 3 lets SQLite use the shared-memory and fetch methods; each one is forwarded to the real
// file.
const sqlite3_io_methods limitedMethods = {3, fileClose, fileRead, fileWrite, fileTruncate,
    fileSync, fileSize, fileLock, fileUnlock, fileCheckReservedLock, fileControl, fileSectorSize,
    fileDeviceCharacteristics, fileShmMap, fileShmLock, fileShmBarrier, fileShmUnmap, fileFetch,
    fileUnfetch};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* limited = reinterpret_cast<LimitedFile*>(file);
    // The real file sits right after the LimitedFile in SQLite's allocation, whose size
    // `limitedVfs` sets to cover both.
    limited->real = reinterpret_cast<sqlite3_file*>(limited + 1);
    // If opening fails, `pMethods` stays null, and SQLite does not call `xClose` on a file without
    // methods.
    limited->base.pMethods = nullptr;
    const int rc = underlying->xOpen(underlying, name, limited->real, flags, outFlags);
    if (rc == SQLITE_OK && limited->real->pMethods)
        limited->base.pMethods = &limitedMethods;
    return rc;
}

qint64 sizeOnDisk(const char* path)
{
    struct stat status { };
    return ::stat(path, &status) == 0 ? qint64(status.st_size) : 0;
}

int vfsDelete(sqlite3_vfs*, const char* path, int syncFolder)
{
    changeStep();
    // Measured before deleting, since afterwards the file cannot be stat'ed.
    const qint64 size = sizeOnDisk(path);
    const int rc = underlying->xDelete(underlying, path, syncFolder);
    if (rc == SQLITE_OK)
        giveBack(size);
    return rc;
}

sqlite3_vfs limitedVfs()
{
    sqlite3_vfs vfs = db::layeredVfs(
        underlying, "rova-limited-disk", int(sizeof(LimitedFile)) + underlying->szOsFile);
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    return vfs;
}

} // namespace

void LimitedDisk::install()
{
    static const bool installed = [] {
        // The default VFS is read before registering, or the layer would find itself.
        underlying = sqlite3_vfs_find(nullptr);
        // Static, because SQLite keeps the pointer it is given; registering with `makeDflt` 1
        // sends every connection opened without a VFS name through the layer.
        static sqlite3_vfs vfs = limitedVfs();
        return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }();
    Q_UNUSED(installed);
}

void LimitedDisk::setFreeBytes(qint64 bytes)
{
    std::lock_guard lock(disk().mutex);
    disk().limited = true;
    disk().freeBytes = bytes;
    disk().ranOut = false;
}

void LimitedDisk::removeLimit()
{
    std::lock_guard lock(disk().mutex);
    disk().limited = false;
}

bool LimitedDisk::ranOutOfRoom()
{
    std::lock_guard lock(disk().mutex);
    return disk().ranOut;
}

void LimitedDisk::killAtStep(qint64 step)
{
    std::lock_guard lock(disk().mutex);
    // Relative to the steps counted so far: 40 steps and `killAtStep(3)` kill at the change that
    // makes 43.
    disk().killAt = disk().steps + step;
}

bool folderCallsStandInFront(); // folderchanges.cpp

void LimitedDisk::countFolderChanges()
{
    const bool inFront = folderCallsStandInFront();
    std::lock_guard lock(disk().mutex);
    disk().foldersCounted = inFront;
}

// A change to a folder made (folderchanges.cpp): a step, where they count.
void folderChangeMade()
{
    bool counted = false;
    {
        std::lock_guard lock(disk().mutex);
        // The flag is read under the lock and the lock is released before `changeStep`, which
        // takes the same mutex.
        counted = disk().foldersCounted;
    }
    if (counted)
        changeStep();
}

qint64 LimitedDisk::steps()
{
    std::lock_guard lock(disk().mutex);
    return disk().steps;
}

void LimitedDisk::resetSteps()
{
    std::lock_guard lock(disk().mutex);
    // `killAt` is left as it was, so a kill point set before the reset stays at the same absolute
    // count.
    disk().steps = 0;
}

} // namespace rova::test
