/*
 * Builds an SQLite file layer (a sqlite3_vfs) whose every method hands the call, with the same
 * arguments, to the layer below, which it finds through pAppData with layerBelow. layeredVfs fills
 * the struct by value. The caller then swaps in its own methods where it needs them and registers
 * the result. Only pointers to `name` and `below` are stored, so both must outlive the layer.
 */
#include "platform/db/layeredvfs.h"

namespace rova::db {

namespace {

// The lower layer opens into `file`, which SQLite allocated with this layer's szOsFile bytes, so
// fileBytes must be at least the lower layer's szOsFile.
int passOpen(sqlite3_vfs* layer, sqlite3_filename name, sqlite3_file* file, int flags, int* out)
{
    return layerBelow(layer)->xOpen(layerBelow(layer), name, file, flags, out);
}

int passDelete(sqlite3_vfs* layer, const char* path, int syncFolder)
{
    return layerBelow(layer)->xDelete(layerBelow(layer), path, syncFolder);
}

int passAccess(sqlite3_vfs* layer, const char* path, int flags, int* out)
{
    return layerBelow(layer)->xAccess(layerBelow(layer), path, flags, out);
}

int passFullPathname(sqlite3_vfs* layer, const char* path, int size, char* out)
{
    return layerBelow(layer)->xFullPathname(layerBelow(layer), path, size, out);
}

void* passDlOpen(sqlite3_vfs* layer, const char* path)
{
    return layerBelow(layer)->xDlOpen(layerBelow(layer), path);
}

void passDlError(sqlite3_vfs* layer, int size, char* out)
{
    layerBelow(layer)->xDlError(layerBelow(layer), size, out);
}

// A function returning a function pointer: the lower layer's symbol is passed back unchanged.
void (*passDlSym(sqlite3_vfs* layer, void* library, const char* symbol))(void)
{
    return layerBelow(layer)->xDlSym(layerBelow(layer), library, symbol);
}

void passDlClose(sqlite3_vfs* layer, void* library)
{
    layerBelow(layer)->xDlClose(layerBelow(layer), library);
}

int passRandomness(sqlite3_vfs* layer, int size, char* out)
{
    return layerBelow(layer)->xRandomness(layerBelow(layer), size, out);
}

int passSleep(sqlite3_vfs* layer, int microseconds)
{
    return layerBelow(layer)->xSleep(layerBelow(layer), microseconds);
}

int passCurrentTime(sqlite3_vfs* layer, double* out)
{
    return layerBelow(layer)->xCurrentTime(layerBelow(layer), out);
}

int passGetLastError(sqlite3_vfs* layer, int size, char* out)
{
    return layerBelow(layer)->xGetLastError(layerBelow(layer), size, out);
}

int passCurrentTimeInt64(sqlite3_vfs* layer, sqlite3_int64* out)
{
    return layerBelow(layer)->xCurrentTimeInt64(layerBelow(layer), out);
}

} // namespace

sqlite3_vfs layeredVfs(sqlite3_vfs* below, const char* name, int fileBytes)
{
    sqlite3_vfs vfs {};
    // Version 2 covers every method set here, up to xCurrentTimeInt64; the version 3 system-call
    // methods stay null.
    vfs.iVersion = 2;
    // SQLite allocates this many bytes for each open file of the layer.
    vfs.szOsFile = fileBytes;
    // Copied so that paths the lower xFullPathname writes fit the buffers SQLite sizes for this
    // layer.
    vfs.mxPathname = below->mxPathname;
    vfs.zName = name;
    vfs.pAppData = below;
    vfs.xOpen = passOpen;
    vfs.xDelete = passDelete;
    vfs.xAccess = passAccess;
    vfs.xFullPathname = passFullPathname;
    vfs.xDlOpen = passDlOpen;
    vfs.xDlError = passDlError;
    vfs.xDlSym = passDlSym;
    vfs.xDlClose = passDlClose;
    vfs.xRandomness = passRandomness;
    vfs.xSleep = passSleep;
    vfs.xCurrentTime = passCurrentTime;
    vfs.xGetLastError = passGetLastError;
    vfs.xCurrentTimeInt64 = passCurrentTimeInt64;
    // SQLite keeps a pointer to a registered sqlite3_vfs, so the caller must hold this copy at a
    // fixed address for as long as it is registered.
    return vfs;
}

} // namespace rova::db
