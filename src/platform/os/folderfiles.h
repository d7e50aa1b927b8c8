#pragma once

#include <QString>

namespace rova::os {

/// File names inside a folder compared without regard to case, as the
/// system's folders were: "Q8TIS.DB" finds "q8tis.db".
class FolderFiles {
public:
    /// The path of the file `name` in `folder` in whatever spelling it has;
    /// empty when there is none.
    static QString find(const QString& folder, const QString& name);
    static bool exists(const QString& folder, const QString& name)
    {
        return !find(folder, name).isEmpty();
    }
};

} // namespace rova::os
