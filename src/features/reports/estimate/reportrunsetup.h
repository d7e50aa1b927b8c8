#pragma once

#include "features/reports/estimate/estimateprintrun.h"
#include "model/coveritemsources.h"
#include "model/settingsmirrors.h"

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportForm;
class ReportProgress;

/// What a report takes from the settings: the header print items' sources and the mirrors.
struct ReportSources {
    model::CoverItemSources cover;
    model::SettingsMirrors mirrors;
};
ReportSources readReportSources(documents::DataModule& dataModule,
    const model::MaterialTotalsFigures& materialTotals, const QDate& today);

/// Hands a report form the run's options and `HinUBFlg`, registers its cancel with the
/// progress window for as long as the scope lives, loads the request's layout and fills the
/// header print items.
class ReportRunScope {
public:
    ReportRunScope(ReportForm& form, documents::DataModule& dataModule,
        const ReportPrintRequest& request, const ReportSources& sources, ReportProgress* progress);
    ~ReportRunScope();
    ReportRunScope(const ReportRunScope&) = delete;
    ReportRunScope& operator=(const ReportRunScope&) = delete;

private:
    ReportProgress* progress_;
};

} // namespace rova::reports
