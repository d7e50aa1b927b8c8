#pragma once

namespace rova::db {

/// The program's SQLite file layer, registered as SQLite's default before any connection
/// opens, in front of the layer that was the default (SQLite's own, or a test's): it names the
/// table files of the folders with an id by their common names (SharedFolderNames) wherever
/// SQLite keeps a name, in its journals above all, and finds the files of such names again in
/// their folders; every other name and call passes unchanged. A common name whose folder this
/// process does not know is neither found nor taken as missing: the call fails, so no journal
/// that is still hot is ever taken as done.
class SharedFolderVfs {
public:
    /// Registers the layer (once per process; later calls do nothing).
    static void install();
};

} // namespace rova::db
