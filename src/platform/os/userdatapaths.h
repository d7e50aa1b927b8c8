#pragma once

#include <QString>

namespace rova::os {

/// The per-user folders of the program. Both live under the user's data folder
/// (QStandardPaths::GenericDataLocation, normally ~/.local/share, moved by
/// XDG_DATA_HOME) in "rova6", whatever the program file is called.
class UserDataPaths {
public:
    /// <data>/rova6: the writable folder for what used to be written beside the program
    /// (temporary estimate copy, preview pages, small settings files, temporary tables).
    /// Created on demand; empty when it cannot be made.
    static QString writableFolder();
    /// <data>/rova6/data: the root under which the first start sets up the default
    /// installation (work, masters, items master, estimates, layouts, backups). Not created
    /// here; the installation makes its folders.
    static QString installationRoot();
};

} // namespace rova::os
