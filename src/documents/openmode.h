#pragma once

namespace rova::documents {

/// How an estimate file is opened (the command line passes 0 or 1).
enum class OpenMode {
    /// The file as it is: its path becomes the estimate's path.
    Ordinary = 0,
    /// A working copy handed over on the command line: the estimate takes the real path given
    /// beside it, starts changed and is recalculated.
    CommandLine = 1,
    /// A working copy without a path: saving it asks for a name.
    WorkingCopy = 2,
};

} // namespace rova::documents
