#pragma once

#include "platform/db/datasource.h"
#include "platform/db/table.h"

namespace rova::documents {
class DataModule;
}

namespace rova::masters {

/// The items manager's own table components and their data sources: the items (TblHin for the
/// grid, TblHin2 for look-ups and counts without moving the grid, both in primary order) and
/// the classifications (TblHme) of the items master in use (Session2); the item kinds (TblHsy)
/// and the compound-price formulas (TblFuku, read only) of the masters (Session1); the list of
/// items masters (TblHik) of the work folder (Session0). All closed until opened.
class ItemsManagerTables {
public:
    explicit ItemsManagerTables(documents::DataModule& dataModule);

    documents::DataModule& dataModule() const { return dataModule_; }

    db::Table& TblHin() { return items_; }
    db::Table& TblHin2() { return lookup_; }
    db::Table& TblHme() { return classifications_; }
    db::Table& TblHsy() { return kinds_; }
    db::Table& TblFuku() { return formulas_; }
    db::Table& TblHik() { return masters_; }

    db::DataSource& DsrHin() { return itemsSource_; }
    db::DataSource& DsrHme() { return classificationsSource_; }
    db::DataSource& DsrHsy() { return kindsSource_; }
    db::DataSource& DsrFuku() { return formulasSource_; }
    db::DataSource& DsrHik() { return mastersSource_; }

    /// Opens TblHin, TblHin2 and TblHme; false (all three closed) when the items master's
    /// tables cannot be opened.
    bool openItemTables();
    /// Closes them (a row being edited is posted first).
    void closeItemTables();
    bool itemTablesOpen() const { return items_.active(); }
    /// The number of the items master in use as the settings record names it (fHikCD); 0
    /// when none.
    int settingsMaster() const;
    /// Whether the classification exists in the items master in use (false while its tables
    /// are closed).
    bool classificationExists(int code);

private:
    documents::DataModule& dataModule_;
    db::Table items_;
    db::Table lookup_;
    db::Table classifications_;
    db::Table kinds_;
    db::Table formulas_;
    db::Table masters_;
    db::DataSource itemsSource_;
    db::DataSource classificationsSource_;
    db::DataSource kindsSource_;
    db::DataSource formulasSource_;
    db::DataSource mastersSource_;
};

} // namespace rova::masters
