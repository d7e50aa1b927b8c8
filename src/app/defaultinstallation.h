#pragma once

#include "model/schema/schema.h"

#include <QString>
#include <QStringList>

namespace rova::os {
class IniFile;
}

namespace rova::app {

/// The installation the program sets up for itself when it starts on a machine where
/// none exists: one folder per purpose under a root folder, every table created from
/// the schema and the rows a new installation starts with.
///
/// Setting up is safe to repeat: a table that exists already is kept with its rows (so
/// an installation whose INI file was lost is found again, not wiped), and only tables
/// created now receive their first rows.
///
///     root/work/          work tables, settings record, items-master list (per user)
///     root/work/BACKUP/   undo snapshots and automatic backup copies
///     root/masters/       shared masters
///     root/items/         the first items master
///     root/estimates/     estimate files
///     root/layouts/       report layout files
///     root/itemsbackup/   items-master backups
class DefaultInstallation {
public:
    explicit DefaultInstallation(const QString& root);

    /// Folders end with '/'.
    QString workFolder() const { return folder("work"); }
    QString mastersFolder() const { return folder("masters"); }
    QString itemsMasterFolder() const { return folder("items"); }
    QString estimatesFolder() const { return folder("estimates"); }
    QString layoutsFolder() const { return folder("layouts"); }
    QString itemsBackupFolder() const { return folder("itemsbackup"); }
    QString backupFolder() const { return workFolder() + QStringLiteral("BACKUP/"); }

    /// Sets up everything for a first start: the folders, the default report layouts,
    /// every table with its first rows (items master 1 in this installation's items
    /// folder) and the INI keys.
    /// Throws std::runtime_error (or a database error) when a folder or table cannot
    /// be made.
    void create(os::IniFile& ini) const;
    /// Sets up the work and masters folders around an items master that already
    /// exists elsewhere (the update from a previous installation): their folders,
    /// tables and first rows, with items master 1 in `itemsMasterFolder`.
    void createAround(const QString& itemsMasterFolder) const;
    /// Writes the work, masters, estimates, layouts and items-backup folders to the
    /// INI file.
    void writeIniKeys(os::IniFile& ini) const;

private:
    QString folder(const char* name) const;
    /// The work and masters folders with their tables; first rows go into every table
    /// created now, `newItemsTables` of the items master included.
    void setUpAround(const QString& itemsMasterFolder, const QStringList& newItemsTables) const;
    void makeFolder(const QString& path) const;
    /// Creates the missing tables of one folder; returns their names.
    QStringList createTablesIn(
        model::schema::TableFolder tableFolder, const QString& itemsMasterFolder) const;
    QString folderOf(
        model::schema::TableFolder tableFolder, const QString& itemsMasterFolder) const;
    void writeSeedRows(const QString& itemsMasterFolder, const QStringList& newTables) const;

    QString root_;
};

} // namespace rova::app
