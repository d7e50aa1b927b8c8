#pragma once

#include "features/reports/coveritemsources.h"
#include "features/reports/estimateprintrun.h"
#include "model/settingsmirrors.h"

#include <functional>

namespace rova::db {
class Table;
}

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportForm;
class ReportProgress;

/// The tables a run over the data module opens, closed again however the run ends (the
/// suppliers left open or closed as they were).
class PreparedTables {
public:
    explicit PreparedTables(documents::DataModule& dataModule);
    ~PreparedTables();
    PreparedTables(const PreparedTables&) = delete;
    PreparedTables& operator=(const PreparedTables&) = delete;

private:
    documents::DataModule& module_;
    bool suppliersOpen_;
};

/// Opens the header on estimate `key` (a message when it is not there), the lines, the print
/// headers, the memo and the suppliers.
void openReportTables(documents::DataModule& dataModule, const QString& key);

/// The work items of the estimate that are attached (`fFLG` 1) and pass `printable`, in
/// print order (print codes numbered from the top when the settings' `fJyun` is "0", else by
/// parent), on the first one. A cyclic tree's message becomes the error thrown.
void prepareWorkItems(documents::DataModule& dataModule, const QString& key,
    std::function<bool(db::Table&)> printable);

/// What a report takes from the settings: the header print items' sources and the mirrors.
struct ReportSources {
    CoverItemSources cover;
    model::SettingsMirrors mirrors;
};
ReportSources readReportSources(documents::DataModule& dataModule,
    const MaterialTotalsFigures& materialTotals, const QDate& today);

/// Hands a report form the run's options and `HinUBFlg`, registers its cancel with the
/// progress window for as long as the scope lives, loads the request's layout and fills the
/// header print items.
class ReportRunScope {
public:
    ReportRunScope(ReportForm& form, documents::DataModule& dataModule,
        const ReportPrintRequest& request, const ReportSources& sources,
        ReportProgress* progress);
    ~ReportRunScope();
    ReportRunScope(const ReportRunScope&) = delete;
    ReportRunScope& operator=(const ReportRunScope&) = delete;

private:
    ReportProgress* progress_;
};

} // namespace rova::reports
