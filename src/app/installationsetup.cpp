#include "app/installationsetup.h"

#include "app/defaultinstallation.h"
#include "app/defaultlayouts.h"
#include "app/previousinstallation.h"
#include "app/startupmessages.h"
#include "app/startuptag.h"
#include "documents/startupoptions.h"
#include "model/inikeys.h"
#include "platform/os/inifile.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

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

/// The report folder the INI file names gets the default layouts it lacks, so the default
/// report slots of the new settings record find their files; a folder that does not exist or
/// cannot be written (a read-only share) is left alone.
void installDefaultLayouts(const os::IniFile& ini)
{
    const QString folder = ini.readFolder(QString::fromLatin1(model::inikeys::kPathSection),
        QString::fromLatin1(model::inikeys::kLayoutsFolder));
    const QFileInfo info(folder);
    if (!folder.isEmpty() && info.isDir() && info.isWritable())
        DefaultLayouts::install(folder);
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
    installDefaultLayouts(ini);
    return {tagContinue, previous.itemsMasterFolder()};
}

} // namespace rova::app
