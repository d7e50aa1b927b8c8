/*
 * Sets up the items manager's six tables, each on its session and pointed at a database alias and
 * table name, and the five data sources over them. No table is opened here. openItemTables and
 * closeItemTables open and close the three items-master tables together, all or nothing. The class
 * also answers two questions: the master number in the settings record, and whether a
 * classification code exists.
 */
#include "features/masters/items/itemsmanagertables.h"

#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"
#include "model/schema/tablenames.h"
#include "platform/db/databaseerror.h"

namespace rova::masters {

namespace {

// Both the alias and the table name must be set before open(); the constructor sets them once for
// each table.
void pointAt(db::Table& table, const char* alias, const char* name)
{
    table.setDatabaseName(QString::fromLatin1(alias));
    table.setTableName(QString::fromLatin1(name));
}

} // namespace

ItemsManagerTables::ItemsManagerTables(documents::DataModule& dataModule)
    : dataModule_(dataModule)
    , items_(dataModule.itemsSession())
    , lookup_(dataModule.itemsSession())
    , classifications_(dataModule.itemsSession())
    , kinds_(dataModule.mastersSession())
    , formulas_(dataModule.mastersSession())
    , masters_(dataModule.workSession())
{
    using namespace model::schema;
    pointAt(items_, kItemsAlias, kItemsTable);
    // lookup_ points at the same items table as items_, so it can move for look-ups without moving
    // the grid's cursor.
    pointAt(lookup_, kItemsAlias, kItemsTable);
    pointAt(classifications_, kItemsAlias, kClassificationsTable);
    pointAt(kinds_, kMastersAlias, kItemKindsTable);
    pointAt(formulas_, kMastersAlias, kCompoundFormulasTable);
    pointAt(masters_, kWorkAlias, kItemsMasterListTable);
    // lookup_ gets no data source; only the five tables behind grids have one.
    itemsSource_.setDataSet(&items_);
    classificationsSource_.setDataSet(&classifications_);
    kindsSource_.setDataSet(&kinds_);
    formulasSource_.setDataSet(&formulas_);
    mastersSource_.setDataSet(&masters_);
}

bool ItemsManagerTables::openItemTables()
{
    // If any open throws a DatabaseError, all three tables are closed, including any that had
    // opened. Other exceptions are not caught.
    try {
        items_.open();
        lookup_.open();
        classifications_.open();
        return true;
    } catch (const db::DatabaseError&) {
        closeItemTables();
        return false;
    }
}

void ItemsManagerTables::closeItemTables()
{
    for (db::Table* table : {&items_, &lookup_, &classifications_})
        table->close();
}

int ItemsManagerTables::settingsMaster() const
{
    // An inactive or empty settings table, or a null fHikCD, gives 0. The call moves the settings
    // table to its first record.
    db::Table& settings = dataModule_.TblDrv();
    if (!settings.active() || settings.isEmpty())
        return 0;
    settings.first();
    const db::Field& number = settings.field(fld::fHikCD);
    return number.isNull() ? 0 : number.asInteger();
}

bool ItemsManagerTables::classificationExists(int code)
{
    if (!classifications_.active())
        return false;
    // A separate table is opened for the check, so the current row of TblHme, which the grid
    // shows, does not move. findKey looks up the code as a key.
    db::Table lookup(dataModule_.itemsSession());
    pointAt(lookup, model::schema::kItemsAlias, model::schema::kClassificationsTable);
    lookup.open();
    return lookup.findKey({code});
}

} // namespace rova::masters
