/*
 * Reads the earlier installation's folder values from the registry store once, at construction,
 * and keeps them for the accessors.
 */
#include "app/previousinstallation.h"

#include "model/inikeys.h"
#include "platform/os/pathdelimiter.h"
#include "platform/os/registry.h"

namespace rova::app {

PreviousInstallation::PreviousInstallation(const QString& registryFile)
{
    const os::Registry registry(QString::fromLatin1(os::Registry::programSection), registryFile);
    const QString itemsValue = QStringLiteral("HinDir");
    // Only the existence of the value decides this, so an empty value still counts as found while
    // the folder stays empty.
    found_ = registry.valueExists(itemsValue);
    itemsMasterFolder_ = os::withTrailingDelimiter(registry.readString(itemsValue));
    // Keys missing from the store are left out; those present are listed in this fixed order.
    for (const char* key : {model::inikeys::kEstimatesFolder, model::inikeys::kItemsBackupFolder,
             model::inikeys::kLayoutsFolder}) {
        const QString name = QString::fromLatin1(key);
        if (registry.valueExists(name))
            iniFolders_.append({name, os::withTrailingDelimiter(registry.readString(name))});
    }
}

} // namespace rova::app
