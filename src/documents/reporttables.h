#pragma once

#include <QString>

#include <functional>

namespace rova::db {
class Table;
}

namespace rova::documents {

class DataModule;

/// The tables a run over the data module opens, closed again however the run ends (the
/// suppliers left open or closed as they were).
class PreparedTables {
public:
    explicit PreparedTables(DataModule& dataModule);
    ~PreparedTables();
    PreparedTables(const PreparedTables&) = delete;
    PreparedTables& operator=(const PreparedTables&) = delete;

private:
    DataModule& module_;
    bool suppliersOpen_;
};

/// Opens the header on estimate `key` (a message when it is not there), the lines, the print
/// headers, the memo and the suppliers.
void openReportTables(DataModule& dataModule, const QString& key);

/// The work items of the estimate's tree (`model::workItemsInTree`) that are attached (`fFLG`
/// 1) and pass `printable`, in print order (print codes numbered from the top when the
/// settings' `fJyun` is "0", else by parent), on the first one. A cyclic tree's message becomes
/// the error thrown.
void prepareWorkItems(
    DataModule& dataModule, const QString& key, std::function<bool(db::Table&)> printable);

} // namespace rova::documents
