#include "app/datamodulestartup.h"
#include "model/schema/fieldnames.h"

#include "app/damagedworktables.h"
#include "app/installationsetup.h"
#include "app/startupmessages.h"
#include "app/startuptag.h"
#include "app/storedfieldrulesstep.h"
#include "documents/datamodule.h"
#include "model/inikeys.h"
#include "model/schema/seedrows.h"
#include "model/schema/tablenames.h"
#include "model/tablerows.h"
#include "platform/db/databaseerror.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/messages.h"

#include <QDir>

#include <stdexcept>

namespace rova::app {

namespace {

namespace schema = model::schema;
using documents::DataModule;
using model::schema::TableFolder;

const QString pathSection = QString::fromLatin1(model::inikeys::kPathSection);

QString alias(const char* name)
{
    return QString::fromLatin1(name);
}

bool folderExists(const QString& folder)
{
    return !folder.isEmpty() && QDir(folder).exists();
}

/// The hidden backup folder of the work folder `work`.
QString backupFolderOf(const QString& work)
{
    return os::withTrailingDelimiter(work) + QStringLiteral("BACKUP/");
}

/// The first rows of the items-master list for an items master in `folder`.
QList<QVariantMap> itemsMasterListRows(const QString& folder)
{
    for (const model::schema::TableSeed& seed : model::schema::seedRows(folder)) {
        if (seed.fileName == QLatin1String(model::schema::kItemsMasterListTable))
            return seed.rows;
    }
    return {};
}

/// The steps of one start-up on one module.
class Startup {
public:
    explicit Startup(DataModule& module)
        : module_(module)
        , options_(module.Options())
    {
    }

    int run();

private:
    int checkEnvironment();
    int pointSessions(const os::IniFile& ini);
    QString takeLegacyItemsFolder(os::IniFile& ini);
    void registerLegacyItemsMaster(const QString& folder);
    QString itemsMasterInUse();
    void selectItemsMaster(const QString& folder);
    int holdWorkFolder();
    int emptyWorkTables();
    int refuseWorkTablesInUse();
    QString workFolder() const;
    void makeBackupFolder();

    DataModule& module_;
    const documents::StartupOptions& options_;
};

int Startup::run()
{
    int tag = checkEnvironment();
    if (tag != tagContinue && tag != tagUpdateMode)
        return tag;
    const bool updateMode = tag == tagUpdateMode;
    os::IniFile ini(options_.iniFile);
    QString legacyItemsFolder;
    if (updateMode) {
        const InstallationSetup::Result setup = InstallationSetup::run(ini, options_);
        if (setup.tag != tagContinue)
            return setup.tag;
        legacyItemsFolder = setup.legacyItemsFolder;
    }
    tag = pointSessions(ini);
    if (tag == tagContinue)
        tag = holdWorkFolder();
    if (tag != tagContinue)
        return tag;
    // Before the settings and the items master list are first read (a cursor keeps the rules
    // of its first opening), the files of both folders take the schema's rules.
    UpdateStoredFieldRules(module_, {TableFolder::Work, TableFolder::Masters});
    if (!updateMode)
        legacyItemsFolder = takeLegacyItemsFolder(ini);
    if (!legacyItemsFolder.isEmpty())
        registerLegacyItemsMaster(legacyItemsFolder);
    selectItemsMaster(itemsMasterInUse());
    UpdateStoredFieldRules(module_, {TableFolder::ItemsMaster});
    tag = emptyWorkTables();
    if (tag != tagContinue)
        return tag;
    module_.TblDrv().open();
    module_.TblHsy().open();
    makeBackupFolder();
    return tagContinue;
}

/// The printer, INI file and work-folder checks: tagContinue, tagNoPrinter, tagFoldersMissing
/// (the INI file cannot be read) or tagUpdateMode.
int Startup::checkEnvironment()
{
    if (options_.printerNames().isEmpty()) {
        ui::Messages::error(startupmessages::noPrinter(), ui::BeepTone::Information);
        return tagNoPrinter;
    }
    const os::IniFile ini(options_.iniFile);
    // One that is there but cannot be read names no folder, yet is no first start: setting up
    // the default installation would end in a write it refuses.
    if (const QString refused = ini.readError(); !refused.isEmpty()) {
        ui::Messages::error(refused);
        return tagFoldersMissing;
    }
    if (!ini.readFolder(pathSection, QString::fromLatin1(model::inikeys::kWorkFolder)).isEmpty())
        return tagContinue;
    return tagUpdateMode;
}

int Startup::pointSessions(const os::IniFile& ini)
{
    const QString workKey = QString::fromLatin1(model::inikeys::kWorkFolder);
    const QString mastersKey = QString::fromLatin1(model::inikeys::kMastersFolder);
    const QString work = ini.readFolder(pathSection, workKey);
    const QString masters = ini.readFolder(pathSection, mastersKey);
    for (const auto& [key, folder] : {std::pair{workKey, work}, std::pair{mastersKey, masters}}) {
        if (!folderExists(folder)) {
            ui::Messages::error(startupmessages::iniFolderNotFound(key, folder));
            return tagFoldersMissing;
        }
    }
    module_.workSession().setAlias(alias(model::schema::kWorkAlias), work);
    // The estimate engine reads the calculation formulas through the work session.
    module_.workSession().setAlias(alias(model::schema::kMastersAlias), masters);
    module_.mastersSession().setAlias(alias(model::schema::kMastersAlias), masters);
    module_.itemsSession().setAlias(alias(model::schema::kItemsAlias), masters);
    module_.itemsManagerSession().setAlias(alias(model::schema::kItemsAlias), masters);
    return tagContinue;
}

QString Startup::takeLegacyItemsFolder(os::IniFile& ini)
{
    const QString key = QString::fromLatin1(model::inikeys::kLegacyItemsFolder);
    const QString folder = ini.readFolder(pathSection, key);
    if (!folder.isEmpty() && !ini.deleteKey(pathSection, key))
        throw std::runtime_error(ini.errorString().toStdString());
    return folder;
}

void Startup::registerLegacyItemsMaster(const QString& folder)
{
    db::Table& list = module_.TblHik();
    list.open();
    list.emptyTable();
    for (const QVariantMap& row : itemsMasterListRows(folder))
        model::appendRow(list, row);
    list.close();
    db::Table& settings = module_.TblDrv();
    settings.open();
    settings.first();
    settings.edit();
    settings.field(fld::fHikCD).setAsInteger(1);
    settings.post();
    settings.close();
}

QString Startup::itemsMasterInUse()
{
    db::Table& settings = module_.TblDrv();
    db::Table& list = module_.TblHik();
    settings.open();
    list.open();
    settings.first();
    QString folder;
    const db::Field& code = settings.field(fld::fHikCD);
    if (!settings.isEmpty() && !code.isNull() && list.locate(fld::fCD, {code.asInteger()}))
        folder = list.field(fld::fPath).asString();
    list.close();
    settings.close();
    return folder;
}

void Startup::selectItemsMaster(const QString& folder)
{
    if (!folderExists(folder)) {
        ui::Messages::error(startupmessages::itemsMasterNotFound(folder));
        return;
    }
    module_.setItemsMasterFolder(os::withTrailingDelimiter(folder));
    module_.itemsSession().setAlias(alias(model::schema::kItemsAlias), module_.ItemsMasterFolder());
}

/// tagContinue, the work folder held for this run before anything in it is written; or
/// tagWorkTablesInUse while another copy of the program holds it, whatever that copy has open.
int Startup::holdWorkFolder()
{
    try {
        module_.holdWorkFolder();
    } catch (const db::TableInUse&) {
        return refuseWorkTablesInUse();
    }
    return tagContinue;
}

/// tagContinue, the work tables emptied, those found damaged made again first (the user is
/// told of the estimates lost with them); or tagWorkTablesInUse while a program that opens the
/// work tables without holding the folder has one of them open: its rows are that program's
/// open estimates.
int Startup::emptyWorkTables()
{
    const QString work = workFolder();
    QStringList names;
    for (const db::Table* table : {&module_.TblKen(), &module_.TblKbn(), &module_.TblMei(),
             &module_.TblMem(), &module_.TblGrd()})
        names << table->tableName();
    try {
        DamagedWorkTables damaged(work, names);
        damaged.remake(backupFolderOf(work));
        // All held first: a copy holding any one of them keeps every one.
        db::tablefiles::empty(work, names);
        if (damaged.any())
            ui::Messages::warning(damaged.message());
    } catch (const db::TableInUse&) {
        return refuseWorkTablesInUse();
    }
    return tagContinue;
}

int Startup::refuseWorkTablesInUse()
{
    ui::Messages::error(startupmessages::workTablesInUse(QDir::toNativeSeparators(workFolder())));
    return tagWorkTablesInUse;
}

QString Startup::workFolder() const
{
    return module_.workSession().aliasPath(alias(model::schema::kWorkAlias));
}

void Startup::makeBackupFolder()
{
    module_.setBackupDir(backupFolderOf(workFolder()));
    QDir().mkpath(
        module_.BackupDir()); // usually there already; a failure shows when a backup is written
}

} // namespace

int StartDataModule(DataModule& module)
{
    return Startup(module).run();
}

} // namespace rova::app
