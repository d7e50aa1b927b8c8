#pragma once

namespace rova::app {

/// The outcome of the data module's start-up, kept in its `Tag`: 0 lets start-up go
/// on; any other value ends the program after the message already shown.
enum StartupTag : int {
    tagContinue = 0,
    tagWorkAliasUnknown = 2, ///< update mode, but the work alias is unknown
    tagMasterAliasUnknown = 3, ///< update mode, but the masters alias is unknown
    tagNoPrinter = 4, ///< no printer is installed
    tagUpdateMode = 5, ///< the INI file names no work folder (only during the creation)
    /// the previous installation's or the INI file's folders are missing, or the INI file
    /// cannot be read
    tagFoldersMissing = 7,
    /// another copy of the program, started on the same installation, has the work tables open
    tagWorkTablesInUse = 8,
};

} // namespace rova::app
