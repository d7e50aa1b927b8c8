/*
 * Builds and owns the shared sessions and table components, and publishes the module through
 * theDataModule for the rest of the program. Components are built from the schema's list and found
 * by name with a linear search. The data sources are bound to their tables in the constructor.
 * Re-pointing the masters folder closes its tables before changing the alias and reopens them
 * afterwards. Shutting down closes the named work tables first and then closes sessions 1 to 3 as
 * a whole.
 */
#include "documents/datamodule.h"
#include "model/schema/fieldnames.h"

#include "model/aliaspath.h"
#include "model/schema/tablenames.h"
#include "model/unitpriceroundingposition.h"
#include "platform/os/pathdelimiter.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace rova::documents {

DataModule* theDataModule = nullptr;

DataModule::DataModule(const StartupOptions& options)
    : options_(options)
{
    dsrMei_.setDataSet(&TblMei());
    dsrKen_.setDataSet(&TblKen());
    dsrDrv_.setDataSet(&TblDrv());
    // The module built last takes the global. The destructor clears it only while it still points
    // here, so an older module's destruction leaves a newer one's pointer alone.
    theDataModule = this;
}

DataModule::~DataModule()
{
    closeAll();
    if (theDataModule == this)
        theDataModule = nullptr;
}

std::vector<DataModule::Component> DataModule::makeComponents()
{
    std::vector<Component> components;
    for (const model::schema::DataModuleTable& listed : model::schema::dataModuleTables()) {
        // Each table binds to the session its schema entry names. This runs from components_'s
        // initialiser, which comes after sessions_ because sessions_ is declared first.
        auto table = std::make_unique<db::Table>(*session(listed.session));
        table->setDatabaseName(listed.alias);
        table->setTableName(listed.fileName);
        table->setIndexName(listed.indexName);
        components.push_back({listed, std::move(table)});
    }
    return components;
}

db::Table& DataModule::component(const char* name) const
{
    for (const Component& entry : components_) {
        // Every accessor call searches the list in order, and an unknown name falls through to the
        // throw below.
        if (entry.listed.component == QLatin1String(name))
            return *entry.table;
    }
    throw std::invalid_argument(std::string("no table component ") + name);
}

std::vector<db::Table*> DataModule::tableComponents() const
{
    std::vector<db::Table*> tables;
    for (const Component& entry : components_)
        tables.push_back(entry.table.get());
    return tables;
}

db::Session* DataModule::session(int number)
{
    // session(3) gives the items manager's session; session(4) or session(-1) gives nullptr.
    return number >= 0 && number < 4 ? &sessions_[number] : nullptr;
}

void DataModule::CloseSessionTables(int number)
{
    for (Component& entry : components_) {
        if (entry.listed.session == number)
            entry.table->close();
    }
}

QString DataModule::AliasPath(QStringView aliasName) const
{
    // Only Sessions 0 to 2 are passed, so the items manager's session takes no part in resolving
    // an alias.
    return model::AliasPath(aliasName, {sessions_[0], sessions_[1], sessions_[2]});
}

int DataModule::UnitPriceRoundingPosition(double value)
{
    // The choices are value-initialised, so every band reads 0 when the settings table is closed
    // or empty.
    model::UnitPriceRoundingChoices choices{};
    db::Table& settings = TblDrv();
    if (settings.active() && !settings.isEmpty()) {
        for (int band = 0; band < int(choices.size()); ++band) {
            const db::Field& field = settings.field(fld::numbered(fld::fTHasu, band + 1));
            choices[band] = field.isNull() ? 0 : field.asInteger();
        }
    }
    return model::UnitPriceRoundingPosition(value, choices);
}

void DataModule::RepointMasters(const QString& folder)
{
    const QString masters = QString::fromLatin1(model::schema::kMastersAlias);
    // The masters tables and the guide's data set close first, so nothing open still reads the old
    // folder. Both sessions then get the alias, because the work session resolves the masters
    // alias too.
    CloseSessionTables(1);
    db::DataSet* guideData = dsrGid_.dataSet();
    if (guideData)
        guideData->close();
    mastersSession().setAlias(masters, os::withTrailingDelimiter(folder));
    workSession().setAlias(masters, os::withTrailingDelimiter(folder));
    // TblHsy is reopened at once because it stays open for the module's life.
    TblHsy().open();
    if (guideData)
        guideData->open();
}

void DataModule::holdWorkFolder()
{
    // The lock follows the folder the work alias resolves to at this moment, so the alias must be
    // set before this is called.
    workFolderHold_ = db::TableFileLock::forFolderAlone(
        workSession().aliasPath(QString::fromLatin1(model::schema::kWorkAlias)));
}

void DataModule::closeAll()
{
    try {
        // Session0 is not closed session-wide; only these listed work tables close explicitly.
        for (db::Table* table :
            {&TblHme(), &TblHin(), &TblDrv(), &TblKen(), &TblMei(), &TblKbn(), &TblMei4()})
            table->close();
        for (int number : {1, 2, 3})
            session(number)->closeTables();
    } catch (const std::exception&) {
        // Shutting down: a row that cannot be posted now is lost either way.
    }
}

} // namespace rova::documents
