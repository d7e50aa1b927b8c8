#include "temporaryinstallation.h"

#include "model/schema/schema.h"
#include "platform/db/tablefiles.h"

#include <QDir>

TemporaryInstallation::TemporaryInstallation()
{
    using rova::model::schema::TableFolder;
    for (const rova::db::TableDef* def : rova::model::schema::tableDefsIn(TableFolder::Work))
        rova::db::tablefiles::create(dir_.path(), *def);
    QDir(dir_.path()).mkdir("reports");
    tables_ = std::make_unique<rova::formats::WorkTableStore>(dir_.path());
}
