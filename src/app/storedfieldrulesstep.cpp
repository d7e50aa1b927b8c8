#include "app/storedfieldrulesstep.h"

#include "documents/datamodule.h"
#include "model/schema/storedfieldrules.h"

#include <utility>

namespace rova::app {

void UpdateStoredFieldRules(documents::DataModule& module)
{
    using model::schema::TableFolder;
    const auto aliasPath = [](db::Session& session, TableFolder kind) {
        return session.aliasPath(model::schema::folderAlias(kind));
    };
    // The items master's folder is empty when the one in use was not found (start-up said so).
    const std::pair<QString, TableFolder> folders[] = {
        {aliasPath(module.workSession(), TableFolder::Work), TableFolder::Work},
        {aliasPath(module.mastersSession(), TableFolder::Masters), TableFolder::Masters},
        {module.ItemsMasterFolder(), TableFolder::ItemsMaster},
    };
    for (const auto& [folder, kind] : folders)
        if (!folder.isEmpty())
            model::schema::updateStoredFieldRules(folder, kind);
}

} // namespace rova::app
