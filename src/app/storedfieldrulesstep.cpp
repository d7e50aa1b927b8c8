#include "app/storedfieldrulesstep.h"

#include "documents/datamodule.h"
#include "model/schema/storedfieldrules.h"

namespace rova::app {

void UpdateStoredFieldRules(
    documents::DataModule& module, std::initializer_list<model::schema::TableFolder> folders)
{
    using model::schema::TableFolder;
    for (const TableFolder kind : folders) {
        // The items master's folder is empty when the one in use was not found (start-up said
        // so).
        const QString folder = kind == TableFolder::ItemsMaster
            ? module.ItemsMasterFolder()
            : module.AliasPath(model::schema::folderAlias(kind));
        if (!folder.isEmpty())
            model::schema::updateStoredFieldRules(folder, kind);
    }
}

} // namespace rova::app
