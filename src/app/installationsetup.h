#pragma once

#include <QString>

namespace rova::os {
class IniFile;
}

namespace rova::documents {
struct StartupOptions;
}

namespace rova::app {

/// The update mode of the start-up: the INI file names no work folder yet. When the
/// registry store holds the folders of an earlier installation, the program takes
/// them over around new work and masters folders; when it holds none, this is the
/// first start on the machine and the default installation is set up. Either way the
/// INI file names every folder afterwards, so the next start is a normal one.
class InstallationSetup {
public:
    struct Result {
        int tag = 0; ///< StartupTag: tagContinue, or tagFoldersMissing after its message
        /// The earlier installation's items-master folder, to become items master 1.
        QString legacyItemsFolder;
    };

    /// Throws when a folder or table cannot be made.
    static Result run(os::IniFile& ini, const documents::StartupOptions& options);
};

} // namespace rova::app
