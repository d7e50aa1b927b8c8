/*
 * Fills StartupOptions either from the running environment or from a single folder.
 * fromEnvironment takes the INI location and the registry store from the platform helpers. It uses
 * the user's installation root when the override variable is empty and the "data" folder beside
 * the INI file otherwise. inFolder puts all three paths in the given folder. Both use the
 * machine's printer list.
 */
#include "documents/startupoptions.h"

#include "platform/os/inifile.h"
#include "platform/os/printers.h"
#include "platform/os/registry.h"
#include "platform/os/userdatapaths.h"

#include <QDir>
#include <QFileInfo>

namespace rova::documents {

namespace {

QString installationBeside(const QString& iniFile)
{
    // For example "folder/rova6.ini" gives "folder/data".
    return QFileInfo(iniFile).absoluteDir().filePath(QStringLiteral("data"));
}

} // namespace

StartupOptions StartupOptions::fromEnvironment()
{
    StartupOptions options;
    options.iniFile = os::IniFile::location();
    options.registryFile = os::Registry::defaultFileName();
    options.installationRoot = qEnvironmentVariableIsEmpty(os::IniFile::overrideVariable)
        ? os::UserDataPaths::installationRoot()
        : installationBeside(options.iniFile);
    options.printerNames = os::printerNames;
    return options;
}

StartupOptions StartupOptions::inFolder(const QString& folder)
{
    const QDir dir(folder);
    StartupOptions options;
    options.iniFile = dir.filePath(QStringLiteral("rova6.ini"));
    options.registryFile = dir.filePath(QStringLiteral("registry.ini"));
    options.installationRoot = installationBeside(options.iniFile);
    options.printerNames = os::printerNames;
    return options;
}

} // namespace rova::documents
