/*
 * Decides how a first start or an update sets up the installation. With no previous installation
 * in the registry file, it creates the default installation and its INI file. Otherwise it builds
 * the installation around the previous items-master folder, writes the default INI keys, and then
 * copies the previous folders into the INI Path section. The Result carries the start-up tag and
 * the legacy items folder that DataModuleCreate takes over.
 */
#include "core/installationsetup.h"

#include "core/defaultinstallation.h"
#include "core/inikeys.h"
#include "core/previousinstallation.h"
#include "core/startupmessages.h"
#include "core/startupoptions.h"
#include "core/startuptag.h"
#include "platform/os/inifile.h"
#include "platform/ui/messages.h"

#include <stdexcept>

namespace rova::core {

namespace {

void writeFolders(os::IniFile& ini, const PreviousInstallation& previous)
{
    for (const auto& [key, folder] : previous.iniFolders()) {
        // Every failed INI write throws std::runtime_error carrying the INI file's error text.
        if (!ini.writeFolder(QString::fromLatin1(inikeys::kPathSection), key, folder))
            throw std::runtime_error(ini.errorString().toStdString());
    }
}

} // namespace

InstallationSetup::Result InstallationSetup::run(os::IniFile& ini, const StartupOptions& options)
{
    const PreviousInstallation previous(options.registryFile);
    const DefaultInstallation installation(options.installationRoot);
    if (!previous.found()) {
        installation.create(ini);
        return {};
    }
    // A previous installation without an items-master folder cannot be taken over, so start-up
    // ends with tagFoldersMissing after the message.
    if (previous.itemsMasterFolder().isEmpty()) {
        ui::Messages::error(startupmessages::itemsMasterPathMissing());
        return {tagFoldersMissing, {}};
    }
    installation.createAround(previous.itemsMasterFolder());
    installation.writeIniKeys(ini);
    // Written after writeIniKeys, so for any key both of them write, the previous installation's
    // folder is the one that stays.
    writeFolders(ini, previous);
    return {tagContinue, previous.itemsMasterFolder()};
}

} // namespace rova::core
