/*
 * Finds the items master in use. The number comes from the first settings record; the name and
 * folder come from that number's row in the work alias's list of items masters.
 */
#include "features/masters/folders/itemsmasterinuse.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"

namespace rova::masters {

namespace {

int settingsMasterNumber(documents::DataModule& data)
{
    db::Table& settings = data.TblDrv();
    // An inactive or empty settings table, or a null field, gives number 0.
    if (!settings.active() || settings.isEmpty())
        return 0;
    settings.first();
    const db::Field& number = settings.field(fld::fHikCD);
    return number.isNull() ? 0 : number.asInteger();
}

} // namespace

ItemsMasterInUse CurrentItemsMaster(documents::DataModule& data)
{
    ItemsMasterInUse master{settingsMasterNumber(data), {}, {}};
    db::Table masters(data.workSession());
    masters.setDatabaseName(QString::fromLatin1(model::schema::kWorkAlias));
    masters.setTableName(QString::fromLatin1(model::schema::kItemsMasterListTable));
    // Without the list table, or when the key is not found, only the number is filled and the name
    // and folder stay empty.
    if (!masters.exists())
        return master;
    masters.open();
    if (masters.findKey({master.number})) {
        master.name = masters.field(fld::fMei).asString();
        master.folder = masters.field(fld::fPath).asString();
    }
    return master;
}

} // namespace rova::masters
