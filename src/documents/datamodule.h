#pragma once

#include "documents/startupoptions.h"
#include "model/schema/datamoduletable.h"
#include "platform/db/datasource.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablefilelock.h"

#include <QString>

#include <memory>
#include <vector>

namespace rova::documents {

/// The data module: the one owner of the four sessions, the three folder aliases and every
/// shared table component for the whole run. The program's start-up points it at the
/// installation's folders (app/datamodulestartup.h); every part of the program reaches the
/// shared tables through it.
///
/// The table components are the names of the module's component list
/// (schema::dataModuleTables()); each is closed until an operation opens it, except
/// `TblDrv` and `TblHsy`, which stay open while the module lives once it has started.
class DataModule {
public:
    explicit DataModule(const StartupOptions& options = StartupOptions::fromEnvironment());
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    db::Session& workSession() { return sessions_[0]; } ///< Session0: work folder
    db::Session& mastersSession() { return sessions_[1]; } ///< Session1: masters folder
    db::Session& itemsSession() { return sessions_[2]; } ///< Session2: items master in use
    /// Session3: the items manager's own work.
    db::Session& itemsManagerSession() { return sessions_[3]; }
    /// Session `number` (0 to 3); nullptr for any other number.
    db::Session* session(int number);

    // Work folder (Session0).
    db::Table& TblKen() const { return component("TblKen"); }
    db::Table& TblKbn() const { return component("TblKbn"); }
    db::Table& TblMei() const { return component("TblMei"); }
    db::Table& TblMei4() const { return component("TblMei4"); }
    db::Table& TblWMei() const { return component("TblWMei"); }
    db::Table& TblWKbn() const { return component("TblWKbn"); }
    db::Table& TblWKen() const { return component("TblWKen"); }
    db::Table& TblMem() const { return component("TblMem"); }
    db::Table& TblGrd() const { return component("TblGrd"); }
    db::Table& TblDrv() const { return component("TblDrv"); }
    db::Table& TblHik() const { return component("TblHik"); }
    // Masters folder (Session1).
    db::Table& TblTis() const { return component("TblTis"); }
    db::Table& TblGrp() const { return component("TblGrp"); }
    db::Table& TblTnt() const { return component("TblTnt"); }
    db::Table& TblBco() const { return component("TblBco"); }
    db::Table& TblMbc() const { return component("TblMbc"); }
    db::Table& TblTan() const { return component("TblTan"); }
    db::Table& TblKom() const { return component("TblKom"); }
    db::Table& TblFuk() const { return component("TblFuk"); }
    db::Table& TblKis() const { return component("TblKis"); }
    db::Table& TblHsy() const { return component("TblHsy"); }
    db::Table& TblJMe() const { return component("TblJMe"); }
    db::Table& TblPrh() const { return component("TblPrh"); }
    db::Table& TblHat() const { return component("TblHat"); }
    db::Table& TblSya() const { return component("TblSya"); }
    // Items master in use (Session2).
    db::Table& TblHme() const { return component("TblHme"); }
    db::Table& TblHin() const { return component("TblHin"); }
    db::Table& TblHin2() const { return component("TblHin2"); }
    db::Table& TblSet() const { return component("TblSet"); }

    db::DataSource& DsrMei() { return dsrMei_; } ///< on TblMei
    db::DataSource& DsrKen() { return dsrKen_; } ///< on TblKen
    db::DataSource& DsrDrv() { return dsrDrv_; } ///< on TblDrv: the settings dialog's controls
    /// No data set: the code guide points it at the master it shows.
    db::DataSource& DsrGid() { return dsrGid_; }

    /// The table component of that name; throws std::invalid_argument for an unknown one.
    db::Table& component(const char* name) const;
    /// Every table component, in the order of the component list.
    std::vector<db::Table*> tableComponents() const;

    /// Closes every table component of session `number` (posting a row being edited);
    /// a number outside 0 to 3 closes nothing. Called before a session's folder is
    /// re-pointed.
    void CloseSessionTables(int number);

    /// The hidden folder of undo snapshots and automatic backup copies, "BACKUP/" in the
    /// work folder (ends with '/'); empty before start-up.
    const QString& BackupDir() const { return backupDir_; }
    void setBackupDir(const QString& folder) { backupDir_ = folder; }
    /// The folder of the items master in use (ends with '/'); empty when the settings
    /// record names no items master that exists.
    const QString& ItemsMasterFolder() const { return itemsMasterFolder_; }
    void setItemsMasterFolder(const QString& folder) { itemsMasterFolder_ = folder; }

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
    /// Holds the work folder (RUDUZOD6) for this module alone until it goes, or the process
    /// ends however it ends: another copy of the program asking for it meanwhile is refused
    /// (db::TableInUse), whether or not an estimate is open here.
    void holdWorkFolder();

    /// Where the module finds its INI file and registry store.
    const StartupOptions& Options() const { return options_; }

    /// Closes the tables and sessions (also done by the destructor).
    void closeAll();

private:
    struct Component {
        model::schema::DataModuleTable listed;
        std::unique_ptr<db::Table> table;
    };
    std::vector<Component> makeComponents();

    StartupOptions options_;
    db::TableFileLock workFolderHold_; ///< first here: it goes last, once every table closed
    db::Session sessions_[4]{db::Session{QStringLiteral("Session0")},
        db::Session{QStringLiteral("Session1")}, db::Session{QStringLiteral("Session2")},
        db::Session{QStringLiteral("Session3")}};
    std::vector<Component> components_ = makeComponents();
    db::DataSource dsrMei_;
    db::DataSource dsrKen_;
    db::DataSource dsrDrv_;
    db::DataSource dsrGid_;
    QString backupDir_;
    QString itemsMasterFolder_;
};

/// The data module while it lives; nullptr before and after.
extern DataModule* theDataModule;

} // namespace rova::documents
