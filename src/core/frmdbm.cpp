/*
 * Implements the data module. Construction first builds one table component per entry of the
 * schema's component list, each bound to its listed session. It then runs the start-up steps in
 * order: the environment check, installation setup in update mode, the aliases pointed at the INI
 * folders, a legacy items folder taken over, the items master selected, the work tables emptied,
 * TblDrv and TblHsy opened, and the backup folder made. A step that fails sets Tag and skips the
 * remaining steps. The global FrmDbm points at the module only between the end of start-up and
 * destruction.
 */
#include "core/frmdbm.h"

#include "core/aliaspath.h"
#include "core/inikeys.h"
#include "core/installationsetup.h"
#include "core/schema/seedrows.h"
#include "core/schema/tablenames.h"
#include "core/startupmessages.h"
#include "core/startuptag.h"
#include "core/tablerows.h"
#include "core/unitpriceroundingposition.h"
#include "platform/os/inifile.h"
#include "platform/os/pathdelimiter.h"
#include "platform/ui/messages.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace rova::core {

TFrmDbm* FrmDbm = nullptr;

namespace {

const QString pathSection = QString::fromLatin1(inikeys::kPathSection);

QString alias(const char* name)
{
    return QString::fromLatin1(name);
}

bool folderExists(const QString& folder)
{
    // An empty name counts as missing, because QDir with an empty path would refer to the current
    // directory.
    return !folder.isEmpty() && QDir(folder).exists();
}

/// The first rows of the items-master list for an items master in `folder`.
QList<QVariantMap> itemsMasterListRows(const QString& folder)
{
    // Only the seed of the items-master list table is used; when the folder's seeds have none, no
    // rows are returned.
    for (const schema::TableSeed& seed : schema::seedRows(folder)) {
        if (seed.fileName == QLatin1String(schema::kItemsMasterListTable))
            return seed.rows;
    }
    return {};
}

} // namespace

TFrmDbm::TFrmDbm(const StartupOptions& options)
    : options_(options)
{
    DsrMei.setDataSet(&TblMei);
    DsrKen.setDataSet(&TblKen);
    DsrDrv.setDataSet(&TblDrv);
    DataModuleCreate();
    // Set only after DataModuleCreate, so code run during start-up still sees FrmDbm as nullptr.
    FrmDbm = this;
}

TFrmDbm::~TFrmDbm()
{
    DataModuleDestroy();
    // Clears the global only while it still names this module, so destroying another instance
    // leaves the live module's pointer in place.
    if (FrmDbm == this)
        FrmDbm = nullptr;
}

std::vector<TFrmDbm::Component> TFrmDbm::makeComponents()
{
    std::vector<Component> components;
    for (const schema::DataModuleTable& listed : schema::dataModuleTables()) {
        // Each table is bound to the session its entry names and takes its alias, file and index
        // from the same entry.
        auto table = std::make_unique<db::Table>(*session(listed.session));
        table->setDatabaseName(listed.alias);
        table->setTableName(listed.fileName);
        table->setIndexName(listed.indexName);
        components.push_back({listed, std::move(table)});
    }
    return components;
}

db::Table& TFrmDbm::component(const char* name) const
{
    for (const Component& entry : components_) {
        if (entry.listed.component == QLatin1String(name))
            return *entry.table;
    }
    // When a name used by a header member is not in the list, this throws during member
    // initialisation, so construction fails.
    throw std::invalid_argument(std::string("no table component ") + name);
}

std::vector<db::Table*> TFrmDbm::tableComponents() const
{
    std::vector<db::Table*> tables;
    for (const Component& entry : components_)
        tables.push_back(entry.table.get());
    return tables;
}

db::Session* TFrmDbm::session(int number)
{
    db::Session* const sessions[] = {&Session0, &Session1, &Session2, &Session3};
    return number >= 0 && number < 4 ? sessions[number] : nullptr;
}

void TFrmDbm::CloseSessionTables(int number)
{
    for (Component& entry : components_) {
        if (entry.listed.session == number)
            entry.table->close();
    }
}

QString TFrmDbm::AliasPath(QStringView aliasName) const
{
    return core::AliasPath(aliasName, {Session0, Session1, Session2});
}

int TFrmDbm::UnitPriceRoundingPosition(double value)
{
    UnitPriceRoundingChoices choices{};
    // With TblDrv closed or empty, every band keeps the 0 from value-initialisation.
    if (TblDrv.active() && !TblDrv.isEmpty()) {
        for (int band = 0; band < int(choices.size()); ++band) {
            // Band 0 reads fTHasu1, band 1 reads fTHasu2, and so on for each band.
            const db::Field& field = TblDrv.field(u"fTHasu%1"_s.arg(band + 1));
            choices[band] = field.isNull() ? 0 : field.asInteger();
        }
    }
    return core::UnitPriceRoundingPosition(value, choices);
}

void TFrmDbm::RepointMasters(const QString& folder)
{
    CloseSessionTables(1);
    // DsrGid may have no data set yet, so one is closed and reopened only when present.
    db::DataSet* guideData = DsrGid.dataSet();
    if (guideData)
        guideData->close();
    // Session0 is pointed at the new folder as well because it also reads masters through this
    // alias. TblHsy is reopened because CloseSessionTables(1) closed it and it must stay open
    // while the module lives.
    Session1.setAlias(alias(schema::kMastersAlias), os::withTrailingDelimiter(folder));
    Session0.setAlias(alias(schema::kMastersAlias), os::withTrailingDelimiter(folder));
    TblHsy.open();
    if (guideData)
        guideData->open();
}

int TFrmDbm::CheckEnvironment()
{
    if (options_.printerNames().isEmpty()) {
        ui::Messages::error(startupmessages::noPrinter(), ui::BeepTone::Information);
        return tagNoPrinter;
    }
    const os::IniFile ini(options_.iniFile);
    // A work folder in the INI file means an installed setup; without one, start-up goes to update
    // mode and runs the installation setup.
    if (!ini.readFolder(pathSection, QString::fromLatin1(inikeys::kWorkFolder)).isEmpty())
        return tagContinue;
    return tagUpdateMode;
}

void TFrmDbm::DataModuleCreate()
{
    Tag = CheckEnvironment();
    // Only tagNoPrinter reaches this return; its message has already been shown.
    if (Tag != tagContinue && Tag != tagUpdateMode)
        return;
    const bool updateMode = Tag == tagUpdateMode;
    os::IniFile ini(options_.iniFile);
    QString legacyItemsFolder;
    if (updateMode) {
        const InstallationSetup::Result setup = InstallationSetup::run(ini, options_);
        Tag = setup.tag;
        if (Tag != tagContinue)
            return;
        legacyItemsFolder = setup.legacyItemsFolder;
    }
    Tag = pointSessions(ini);
    if (Tag != tagContinue)
        return;
    // On a normal start, the legacy folder comes from the INI key, which takeLegacyItemsFolder
    // deletes so that the take-over runs only once.
    if (!updateMode)
        legacyItemsFolder = takeLegacyItemsFolder(ini);
    if (!legacyItemsFolder.isEmpty())
        registerLegacyItemsMaster(legacyItemsFolder);
    // When no items master exists, selectItemsMaster shows an error but leaves Tag alone, so
    // start-up continues without one.
    selectItemsMaster(itemsMasterInUse());
    emptyWorkTables();
    TblDrv.open();
    TblHsy.open();
    makeBackupFolder();
}

int TFrmDbm::pointSessions(const os::IniFile& ini)
{
    const QString workKey = QString::fromLatin1(inikeys::kWorkFolder);
    const QString mastersKey = QString::fromLatin1(inikeys::kMastersFolder);
    const QString work = ini.readFolder(pathSection, workKey);
    const QString masters = ini.readFolder(pathSection, mastersKey);
    // Checks the work folder, then the masters folder; the first missing one is reported and stops
    // start-up with tagFoldersMissing.
    for (const auto& [key, folder] : {std::pair{workKey, work}, std::pair{mastersKey, masters}}) {
        if (!folderExists(folder)) {
            ui::Messages::error(startupmessages::iniFolderNotFound(key, folder));
            return tagFoldersMissing;
        }
    }
    Session0.setAlias(alias(schema::kWorkAlias), work);
    // The estimate engine reads the calculation formulas through the work session.
    Session0.setAlias(alias(schema::kMastersAlias), masters);
    Session1.setAlias(alias(schema::kMastersAlias), masters);
    // Both item sessions start on the masters folder; selectItemsMaster later moves Session2 to
    // the items master when that folder exists.
    Session2.setAlias(alias(schema::kItemsAlias), masters);
    Session3.setAlias(alias(schema::kItemsAlias), masters);
    return tagContinue;
}

QString TFrmDbm::takeLegacyItemsFolder(os::IniFile& ini)
{
    const QString key = QString::fromLatin1(inikeys::kLegacyItemsFolder);
    const QString folder = ini.readFolder(pathSection, key);
    // The key is deleted only when it holds a folder; a failed delete throws std::runtime_error
    // with the INI file's error text.
    if (!folder.isEmpty() && !ini.deleteKey(pathSection, key))
        throw std::runtime_error(ini.errorString().toStdString());
    return folder;
}

void TFrmDbm::registerLegacyItemsMaster(const QString& folder)
{
    TblHik.open();
    // The list is emptied before the legacy rows are added, so afterwards it holds only those
    // rows; the settings row then names code 1 in fHikCD.
    TblHik.emptyTable();
    for (const QVariantMap& row : itemsMasterListRows(folder))
        appendRow(TblHik, row);
    TblHik.close();
    TblDrv.open();
    TblDrv.first();
    TblDrv.edit();
    TblDrv.field(QStringLiteral("fHikCD")).setAsInteger(1);
    TblDrv.post();
    TblDrv.close();
}

QString TFrmDbm::itemsMasterInUse()
{
    TblDrv.open();
    TblHik.open();
    TblDrv.first();
    QString folder;
    const db::Field& code = TblDrv.field(QStringLiteral("fHikCD"));
    // The folder stays empty when TblDrv has no row, fHikCD is null, or no TblHik row has that
    // code.
    if (!TblDrv.isEmpty() && !code.isNull()
        && TblHik.locate(QStringLiteral("fCD"), {code.asInteger()}))
        folder = TblHik.field(QStringLiteral("fPath")).asString();
    // Both tables are left closed; DataModuleCreate opens TblDrv again for the run afterwards.
    TblHik.close();
    TblDrv.close();
    return folder;
}

void TFrmDbm::selectItemsMaster(const QString& folder)
{
    if (!folderExists(folder)) {
        ui::Messages::error(startupmessages::itemsMasterNotFound(folder));
        return;
    }
    itemsMasterFolder_ = os::withTrailingDelimiter(folder);
    Session2.setAlias(alias(schema::kItemsAlias), itemsMasterFolder_);
}

void TFrmDbm::emptyWorkTables()
{
    // Emptied at every start, so no rows from an earlier run carry over.
    for (db::Table* table : {&TblKen, &TblKbn, &TblMei, &TblMem, &TblGrd})
        table->emptyTable();
}

void TFrmDbm::makeBackupFolder()
{
    // For example, a work folder of "/data/work" gives "/data/work/BACKUP/".
    backupDir_ = os::withTrailingDelimiter(Session0.aliasPath(alias(schema::kWorkAlias)))
        + QStringLiteral("BACKUP/");
    QDir().mkpath(backupDir_); // usually there already; a failure shows when a backup is written
}

void TFrmDbm::DataModuleDestroy()
{
    try {
        for (db::Table* table : {&TblHme, &TblHin, &TblDrv, &TblKen, &TblMei, &TblKbn, &TblMei4})
            table->close();
        for (db::Session* closing : {&Session1, &Session2, &Session3})
            closing->closeTables();
    } catch (const std::exception&) {
        // Shutting down: a row that cannot be posted now is lost either way.
    }
}

} // namespace rova::core
