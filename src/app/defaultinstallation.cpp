/*
 * Lays out an installation under one absolute root. create() makes the folders, installs the
 * default report layouts, creates the schema's tables folder by folder and only then writes the
 * INI path keys. createAround() does just the work and masters part, around an items-master folder
 * passed in from outside. Each table pass skips files that exist and returns the names it created,
 * and setUpAround() collects those names so that writeSeedRows() fills only new tables. This keeps
 * a repeated run from seeding the same table twice.
 */
#include "app/defaultinstallation.h"

#include "app/defaultlayouts.h"
#include "model/inikeys.h"
#include "model/schema/seedrows.h"
#include "model/tablerows.h"
#include "platform/db/tablefiles.h"
#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"

#include <QDir>

#include <stdexcept>

namespace rova::app {

using model::schema::TableFolder;

// Made absolute and cleaned once, so every folder built from it is an absolute path without '..'
// parts; a relative root resolves against the current directory at construction.
DefaultInstallation::DefaultInstallation(const QString& root)
    : root_(QDir::cleanPath(QDir(root).absolutePath()))
{
}

QString DefaultInstallation::folder(const char* name) const
{
    // For example, root "/opt/r" and "work" give "/opt/r/work" with a trailing delimiter, so
    // callers can append file names directly.
    return os::withTrailingDelimiter(root_ + u'/' + QString::fromLatin1(name));
}

void DefaultInstallation::create(os::IniFile& ini) const
{
    // makeFolder throws on the first failure, so nothing below runs on a half-made tree.
    for (const QString& path :
        {itemsMasterFolder(), estimatesFolder(), layoutsFolder(), itemsBackupFolder()})
        makeFolder(path);
    DefaultLayouts::install(layoutsFolder());
    // The items-master tables are only created here; their names are handed on so they are seeded
    // together with the work and masters tables.
    const QStringList itemsTables
        = createTablesIn(TableFolder::ItemsMaster, itemsMasterFolder());
    setUpAround(itemsMasterFolder(), itemsTables);
    // Keys are written last, so a throw in any earlier step leaves the INI file without them.
    writeIniKeys(ini);
}

void DefaultInstallation::createAround(const QString& itemsMasterFolder) const
{
    // An empty list: this path creates no items-master tables, so none of them receives seed rows.
    setUpAround(itemsMasterFolder, {});
}

// The items master's own new tables get their first rows with the others (the
// classification the first item codes need lives there).
void DefaultInstallation::setUpAround(
    const QString& itemsMasterFolder, const QStringList& newItemsTables) const
{
    makeFolder(workFolder());
    makeFolder(backupFolder());
    makeFolder(mastersFolder());
    // The order of joining does not matter, because writeSeedRows only tests whether a name is in
    // the list.
    const QStringList newTables = newItemsTables
        + createTablesIn(TableFolder::Work, itemsMasterFolder)
        + createTablesIn(TableFolder::Masters, itemsMasterFolder);
    writeSeedRows(itemsMasterFolder, newTables);
}

void DefaultInstallation::writeIniKeys(os::IniFile& ini) const
{
    const QString section = QString::fromLatin1(model::inikeys::kPathSection);
    const std::pair<const char*, QString> keys[] = {
        {model::inikeys::kWorkFolder, workFolder()},
        {model::inikeys::kMastersFolder, mastersFolder()},
        {model::inikeys::kEstimatesFolder, estimatesFolder()},
        {model::inikeys::kLayoutsFolder, layoutsFolder()},
        {model::inikeys::kItemsBackupFolder, itemsBackupFolder()},
    };
    for (const auto& [key, path] : keys) {
        // The first failed write throws with the INI file's own error text; keys written before it
        // stay written.
        if (!ini.writeFolder(section, QString::fromLatin1(key), path))
            throw std::runtime_error(ini.errorString().toStdString());
    }
}

void DefaultInstallation::makeFolder(const QString& path) const
{
    // mkpath creates missing parents and succeeds on an existing folder, so repeating the setup
    // does not fail here.
    if (!QDir().mkpath(path))
        throw std::runtime_error(
            QStringLiteral("ﾌｫﾙﾀﾞを作成できません。\r\n%1").arg(path).toStdString());
}

QStringList DefaultInstallation::createTablesIn(
    model::schema::TableFolder tableFolder, const QString& itemsMasterFolder) const
{
    const QString path = folderOf(tableFolder, itemsMasterFolder);
    QStringList created;
    for (const db::TableDef* def : model::schema::tableDefsIn(tableFolder)) {
        // An existing table keeps its rows and is left out of the result, so it gets no seed rows
        // either.
        if (db::tablefiles::exists(path, def->fileName))
            continue;
        db::tablefiles::create(path, *def);
        created << def->fileName;
    }
    return created;
}

QString DefaultInstallation::folderOf(
    model::schema::TableFolder tableFolder, const QString& itemsMasterFolder) const
{
    switch (tableFolder) {
    case TableFolder::Work:
        return workFolder();
    case TableFolder::Masters:
        return mastersFolder();
    case TableFolder::ItemsMaster:
        return itemsMasterFolder;
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

void DefaultInstallation::writeSeedRows(
    const QString& itemsMasterFolder, const QStringList& newTables) const
{
    // A seed whose table was not created in this run is skipped, so existing tables never get rows
    // appended.
    for (const model::schema::TableSeed& seed : model::schema::seedRows(itemsMasterFolder)) {
        if (!newTables.contains(seed.fileName))
            continue;
        // The target folder comes from the seed's file name, so items-master seeds land in the
        // folder that was passed in.
        const TableFolder tableFolder = model::schema::tableFolder(seed.fileName);
        model::appendRows(folderOf(tableFolder, itemsMasterFolder), seed.fileName, seed.rows);
    }
}

} // namespace rova::app
