#pragma once

#include "core/schema/datamoduletable.h"
#include "core/startupoptions.h"
#include "platform/db/datasource.h"
#include "platform/db/session.h"
#include "platform/db/table.h"

#include <QString>

#include <memory>
#include <vector>

namespace rova::os {
class IniFile;
}

namespace rova::core {

/// The data module: the one owner of the four sessions, the three folder aliases and every
/// shared table component for the whole run.
///
/// Creating it runs the start-up: the environment check, the first start or the update
/// from an earlier installation when the INI file names no work folder, the sessions and
/// aliases pointed at the INI file's folders, the items master in use, the work tables
/// emptied, the settings record and the item kinds opened for the run, and the backup
/// folder. The outcome is `Tag` (StartupTag): 0 lets start-up go on; any other value ends
/// the program after the message already shown.
///
/// The table components are the names of the module's component list
/// (schema::dataModuleTables()); each is closed until an operation opens it, except
/// `TblDrv` and `TblHsy`, which stay open while the module lives.
class TFrmDbm {
public:
    explicit TFrmDbm(const StartupOptions& options = StartupOptions::fromEnvironment());
    ~TFrmDbm();
    TFrmDbm(const TFrmDbm&) = delete;
    TFrmDbm& operator=(const TFrmDbm&) = delete;

    /// The start-up outcome (StartupTag).
    int Tag = 0;

    db::Session Session0{QStringLiteral("Session0")}; ///< work folder
    db::Session Session1{QStringLiteral("Session1")}; ///< masters folder
    db::Session Session2{QStringLiteral("Session2")}; ///< items master in use
    db::Session Session3{QStringLiteral("Session3")}; ///< items manager's own work

private:
    // Declared before the table components, which refer into it.
    struct Component {
        schema::DataModuleTable listed;
        std::unique_ptr<db::Table> table;
    };
    std::vector<Component> components_ = makeComponents();

public:
    // Work folder (Session0).
    db::Table& TblKen = component("TblKen");
    db::Table& TblKbn = component("TblKbn");
    db::Table& TblMei = component("TblMei");
    db::Table& TblMei4 = component("TblMei4");
    db::Table& TblWMei = component("TblWMei");
    db::Table& TblWKbn = component("TblWKbn");
    db::Table& TblWKen = component("TblWKen");
    db::Table& TblMem = component("TblMem");
    db::Table& TblGrd = component("TblGrd");
    db::Table& TblDrv = component("TblDrv");
    db::Table& TblHik = component("TblHik");
    // Masters folder (Session1).
    db::Table& TblTis = component("TblTis");
    db::Table& TblGrp = component("TblGrp");
    db::Table& TblTnt = component("TblTnt");
    db::Table& TblBco = component("TblBco");
    db::Table& TblMbc = component("TblMbc");
    db::Table& TblTan = component("TblTan");
    db::Table& TblKom = component("TblKom");
    db::Table& TblFuk = component("TblFuk");
    db::Table& TblKis = component("TblKis");
    db::Table& TblHsy = component("TblHsy");
    db::Table& TblJMe = component("TblJMe");
    db::Table& TblPrh = component("TblPrh");
    db::Table& TblHat = component("TblHat");
    db::Table& TblSya = component("TblSya");
    // Items master in use (Session2).
    db::Table& TblHme = component("TblHme");
    db::Table& TblHin = component("TblHin");
    db::Table& TblHin2 = component("TblHin2");
    db::Table& TblSet = component("TblSet");

    db::DataSource DsrMei; ///< on TblMei
    db::DataSource DsrKen; ///< on TblKen
    db::DataSource DsrDrv; ///< on TblDrv: the settings dialog's controls
    db::DataSource DsrGid; ///< no data set: the code guide points it at the master it shows

    /// The table component of that name; throws std::invalid_argument for an unknown one.
    db::Table& component(const char* name) const;
    /// Every table component, in the order of the component list.
    std::vector<db::Table*> tableComponents() const;
    /// Session `number` (0 to 3); nullptr for any other number.
    db::Session* session(int number);

    /// Closes every table component of session `number` (posting a row being edited);
    /// a number outside 0 to 3 closes nothing. Called before a session's folder is
    /// re-pointed.
    void CloseSessionTables(int number);

    /// The hidden folder of undo snapshots and automatic backup copies, "BACKUP/" in the
    /// work folder (ends with '/').
    const QString& BackupDir() const { return backupDir_; }
    /// The folder of the items master in use (ends with '/'); empty when the settings
    /// record names no items master that exists.
    const QString& ItemsMasterFolder() const { return itemsMasterFolder_; }

    /// The folder of the work, masters or items-master alias of the module's sessions,
    /// with a trailing '/'; empty for any other name.
    QString AliasPath(QStringView aliasName) const;
    /// The rounding position of a computed unit price of this magnitude by the settings
    /// fields fTHasu1 to fTHasu6 of the current settings row (empty fields read as 0).
    int UnitPriceRoundingPosition(double value);
    /// Points the masters alias (VADEREV6) at `folder`: closes every masters table and
    /// the data set behind DsrGid, re-points the alias and opens the item kinds and
    /// DsrGid's data set again. Used when the masters folder may have changed.
    void RepointMasters(const QString& folder);
    /// Where the module found its INI file and registry store.
    const StartupOptions& Options() const { return options_; }

private:
    std::vector<Component> makeComponents();

    /// The creation handler: the start-up steps; sets Tag.
    void DataModuleCreate();
    /// Closes the tables and sessions.
    void DataModuleDestroy();
    /// The printer and work-folder checks: tagContinue, tagNoPrinter or tagUpdateMode.
    int CheckEnvironment();

    int pointSessions(const os::IniFile& ini);
    QString takeLegacyItemsFolder(os::IniFile& ini);
    void registerLegacyItemsMaster(const QString& folder);
    QString itemsMasterInUse();
    void selectItemsMaster(const QString& folder);
    void emptyWorkTables();
    void makeBackupFolder();

    StartupOptions options_;
    QString backupDir_;
    QString itemsMasterFolder_;
};

/// The data module while it lives; nullptr before and after.
extern TFrmDbm* FrmDbm;

} // namespace rova::core
