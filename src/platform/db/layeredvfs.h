#pragma once

#include <sqlite3.h>

namespace rova::db {

/// An SQLite file layer named `name` in front of the layer `below` (internal to the data layer,
/// and the tests' layers): every call passes to `below` until the caller sets a method of its
/// own; a file of the layer is `fileBytes` long (at least `below`'s). `below` is kept in the
/// layer's pAppData, where `layerBelow` finds it.
sqlite3_vfs layeredVfs(sqlite3_vfs* below, const char* name, int fileBytes);

/// The layer below `layer` (made by `layeredVfs`).
inline sqlite3_vfs* layerBelow(sqlite3_vfs* layer)
{
    return static_cast<sqlite3_vfs*>(layer->pAppData);
}

} // namespace rova::db
