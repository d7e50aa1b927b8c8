/*
 * Creates or repairs the items-master tables in a folder by pointing the session alias ROVAHIN4A
 * at it and opening one table per items-master definition of the schema. Creating replaces each
 * table. Restoring reads each existing table's indexes and adds only those of the definition it
 * lacks.
 */
#include "model/itemsmastercreation.h"

#include "model/schema/schema.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

namespace rova::model {

namespace {

QString newMasterAlias()
{
    return QString::fromLatin1(kNewItemsMasterAlias);
}

/// A closed cursor on the table `def` of the folder ROVAHIN4A points at.
void pointAt(db::Table& table, const db::TableDef& def)
{
    table.setDatabaseName(newMasterAlias());
    table.setTableName(def.fileName);
}

bool sameIndex(const db::IndexDef& a, const db::IndexDef& b)
{
    // Primary indexes match each other whatever their names; other indexes match by name, ignoring
    // case.
    if (a.primary || b.primary)
        return a.primary == b.primary;
    return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
}

bool hasIndex(const QList<db::IndexDef>& indexes, const db::IndexDef& wanted)
{
    for (const db::IndexDef& index : indexes)
        if (sameIndex(index, wanted))
            return true;
    return false;
}

void restoreIndexes(db::Table& table, const db::TableDef& def)
{
    // The present indexes are read while the table is open; it is closed again before any index is
    // added.
    table.open();
    const QList<db::IndexDef> present = table.definition().indexes;
    table.close();
    for (const db::IndexDef& index : def.indexes)
        if (!hasIndex(present, index))
            table.addIndex(index);
}

} // namespace

void CreateItemsMasterTables(db::Session& session, const QString& folder)
{
    // The alias is set first because pointAt names every table through it.
    session.setAlias(newMasterAlias(), folder);
    for (const db::TableDef* def : schema::tableDefsIn(schema::TableFolder::ItemsMaster)) {
        db::Table table(session);
        pointAt(table, *def);
        table.createTable(*def);
    }
}

void RestoreItemsMasterIndexes(db::Session& session, const QString& folder)
{
    session.setAlias(newMasterAlias(), folder);
    for (const db::TableDef* def : schema::tableDefsIn(schema::TableFolder::ItemsMaster)) {
        db::Table table(session);
        pointAt(table, *def);
        // A table missing from the folder is skipped, so the others still get their indexes.
        if (table.exists())
            restoreIndexes(table, *def);
    }
}

} // namespace rova::model
