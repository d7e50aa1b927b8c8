#include "app/installationsetup.h"

#include "app/defaultinstallation.h"
#include "app/previousinstallation.h"
#include "app/startupmessages.h"
#include "app/startuptag.h"
#include "documents/startupoptions.h"
#include "model/inikeys.h"
#include "platform/os/inifile.h"
#include "platform/ui/messages.h"

#include <stdexcept>

namespace rova::app {

namespace {

void writeFolders(os::IniFile& ini, const PreviousInstallation& previous)
{
    for (const auto& [key, folder] : previous.iniFolders()) {
        if (!ini.writeFolder(QString::fromLatin1(model::inikeys::kPathSection), key, folder))
            throw std::runtime_error(ini.errorString().toStdString());
    }
}

} // namespace

InstallationSetup::Result InstallationSetup::run(
    os::IniFile& ini, const documents::StartupOptions& options)
{
    const PreviousInstallation previous(options.registryFile);
    const DefaultInstallation installation(options.installationRoot);
    if (!previous.found()) {
        installation.create(ini);
        return {};
    }
    if (previous.itemsMasterFolder().isEmpty()) {
        ui::Messages::error(startupmessages::itemsMasterPathMissing());
        return {tagFoldersMissing, {}};
    }
    installation.createAround(previous.itemsMasterFolder());
    installation.writeIniKeys(ini);
    writeFolders(ini, previous);
    return {tagContinue, previous.itemsMasterFolder()};
}

} // namespace rova::app
