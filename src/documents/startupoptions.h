#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace rova::documents {

/// Where the data module finds its configuration at start-up, and what it asks of the
/// machine. The program uses fromEnvironment(); tests point every part at a temporary
/// folder instead.
struct StartupOptions {
    /// The INI file of the folders ("Path" section).
    QString iniFile;
    /// The registry store that may hold a previous installation's folders.
    QString registryFile;
    /// The folder under which a first start sets up the default installation.
    QString installationRoot;
    /// The printers of the machine.
    std::function<QStringList()> printerNames;

    /// The program's own: the INI file of IniFile::location() (ROVA_INI when set), the
    /// user's registry store, the user's installation root (or, with ROVA_INI set, the
    /// folder "data" beside that INI file, so a temporary INI file brings its own
    /// installation) and the machine's printers (the PDF printer always among them).
    static StartupOptions fromEnvironment();
    /// Every path inside `folder` (INI file "rova6.ini", registry store "registry.ini",
    /// installation root "data"), with the machine's printers: for tests and benchmarks.
    static StartupOptions inFolder(const QString& folder);
};

} // namespace rova::documents
