/*
 * Builds, on first use, one catalog of every table definition paired by position with its folder,
 * then answers lookups from it. The work, installation, masters and items-master groups are
 * appended in that order, which fixes both allTableDefs() and the creation order tableDefsIn()
 * returns within a folder. Name lookups scan the list and compare case-insensitively. The soft
 * lookup returns null for an unknown name; the others throw std::invalid_argument. Returned
 * references and pointers point into the static catalog, which is never changed after it is built.
 */
#include "model/schema/schema.h"

#include "model/schema/tabledefinitions.h"
#include "model/schema/tablenames.h"

#include <stdexcept>

namespace rova::model::schema {

namespace {

/// Every definition with the folder it lives in, at the same position.
struct Catalog {
    // Kept in step with folders: defs[i] lives in folders[i]. add() is the only writer and appends
    // to both lists together.
    QList<db::TableDef> defs;
    QList<TableFolder> folders;

    void add(const QList<db::TableDef>& group, TableFolder folder)
    {
        for (const db::TableDef& def : group) {
            defs.append(def);
            folders.append(folder);
        }
    }
};

const Catalog& catalog()
{
    // A function-local static is initialised once, even under concurrent first calls, so every
    // later call shares this one catalog. The installation tables join the work folder after the
    // estimate tables.
    static const Catalog built = [] {
        Catalog c;
        c.add(workTableDefs(), TableFolder::Work);
        c.add(installationTableDefs(), TableFolder::Work);
        c.add(masterTableDefs(), TableFolder::Masters);
        c.add(itemsMasterTableDefs(), TableFolder::ItemsMaster);
        return c;
    }();
    return built;
}

// Linear scan returning the first match, or -1. If two names differ only in case, the earlier
// definition wins.
qsizetype positionOf(const QString& fileName)
{
    const QList<db::TableDef>& defs = catalog().defs;
    for (qsizetype i = 0; i < defs.size(); ++i)
        if (defs[i].fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype requiredPositionOf(const QString& fileName)
{
    const qsizetype position = positionOf(fileName);
    if (position < 0)
        throw std::invalid_argument("unknown table: " + fileName.toStdString());
    return position;
}

} // namespace

const QList<db::TableDef>& allTableDefs()
{
    return catalog().defs;
}

const db::TableDef* findTableDef(const QString& fileName)
{
    const qsizetype position = positionOf(fileName);
    // The address stays valid for the life of the program because the static catalog is never
    // modified.
    return position < 0 ? nullptr : &catalog().defs[position];
}

const db::TableDef& tableDef(const QString& fileName)
{
    return catalog().defs[requiredPositionOf(fileName)];
}

int textWidth(const QString& fileName, const QString& field)
{
    const db::TableDef& def = tableDef(fileName);
    const int index = def.fieldIndex(field);
    if (index < 0)
        throw std::invalid_argument(
            "no field " + field.toStdString() + " in " + fileName.toStdString());
    const db::FieldDef& fieldDef = def.fields[index];
    // The size is returned only for a Text field. For example, fMisNo in the header table gives
    // 12, while the int16 fZRitsu gives 0 rather than an error.
    return fieldDef.type == db::FieldType::Text ? fieldDef.size : 0;
}

TableFolder tableFolder(const QString& fileName)
{
    return catalog().folders[requiredPositionOf(fileName)];
}

QList<const db::TableDef*> tableDefsIn(TableFolder folder)
{
    const Catalog& c = catalog();
    QList<const db::TableDef*> defs;
    for (qsizetype i = 0; i < c.defs.size(); ++i)
        if (c.folders[i] == folder)
            defs.append(&c.defs[i]);
    return defs;
}

QString folderAlias(TableFolder folder)
{
    switch (folder) {
    case TableFolder::Work:
        return QString::fromLatin1(kWorkAlias);
    case TableFolder::Masters:
        return QString::fromLatin1(kMastersAlias);
    case TableFolder::ItemsMaster:
        return QString::fromLatin1(kItemsAlias);
    }
    // Reached only for a value outside the three enumerators, for example one made by a cast; it
    // yields an empty alias.
    return {};
}

} // namespace rova::model::schema
