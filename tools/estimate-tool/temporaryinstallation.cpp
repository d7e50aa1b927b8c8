#include "temporaryinstallation.h"

#include "core/schema/schema.h"
#include "platform/db/tablefiles.h"

#include <QDir>

TemporaryInstallation::TemporaryInstallation()
{
    using rova::core::schema::TableFolder;
    for (const rova::db::TableDef* def : rova::core::schema::tableDefsIn(TableFolder::Work))
        rova::db::tablefiles::create(dir_.path(), *def);
    QDir(dir_.path()).mkdir("reports");
    tables_ = std::make_unique<rova::estimate_files::EstimateTables>(dir_.path());
}
