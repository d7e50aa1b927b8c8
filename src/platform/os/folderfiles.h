#pragma once

#include <QString>

namespace rova::os {

/// File names inside a folder compared without regard to case, as the
/// system's folders were: "Q8TIS.DB" finds "q8tis.db"; the removal of one entry, and the
/// flush of a file or a folder's entries to disk.
class FolderFiles {
public:
    /// The path of the file `name` in `folder` in whatever spelling it has;
    /// empty when there is none.
    static QString find(const QString& folder, const QString& name);
    static bool exists(const QString& folder, const QString& name)
    {
        return !find(folder, name).isEmpty();
    }
    /// Removes the entry `path` of a folder: a folder with everything in it, a file or a link
    /// itself (never what a link points at).
    static void removeEntry(const QString& path);
    /// Flushes the file, or the folder's entries, at `path` to disk; false with errno set when
    /// it cannot (a file system that cannot flush a folder counts as flushed).
    static bool syncToDisk(const QString& path);
};

} // namespace rova::os
