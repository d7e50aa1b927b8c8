/*
 * Runs the estimate report for one print request: it prepares the data module's tables for the
 * estimate, reads the report sources, and prints through an EstimateReport built on those tables.
 */
#include "features/reports/estimate/estimateprintrun.h"

#include "documents/datamodule.h"
#include "documents/reporttables.h"
#include "features/reports/estimate/estimatereport.h"
#include "features/reports/estimate/reportrunsetup.h"
#include "model/schema/fieldnames.h"

namespace rova::reports {

RunResult runEstimateReport(documents::DataModule& module, const ReportPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress)
{
    const documents::PreparedTables prepared(module);
    documents::openReportTables(module, request.estimateKey);
    const bool all = request.allWorkItems;
    // A work item is kept when all are asked for or when its fPrtFlg is 0; for example, one with
    // fPrtFlg 1 is left out unless allWorkItems is set.
    documents::prepareWorkItems(module, request.estimateKey,
        [all](db::Table& row) { return all || row.field(fld::fPrtFlg).asInteger() == 0; });
    const ReportSources sources = readReportSources(module, {}, request.today);
    EstimateReport report(
        {module.TblKen(), module.TblKbn(), module.TblMei(), module.TblPrh(), module.TblHat()},
        {sources.mirrors.QtyDecimals, sources.mirrors.UnitPriceDecimals,
            sources.cover.settings.value(QString::fromLatin1(fld::fYusen)).toString()});
    // Stays in scope across PrintEstimate below, so the set-up it makes lasts for the whole run.
    const ReportRunScope scope(report, module, request, sources, progress);
    return report.PrintEstimate(std::move(printer));
}

} // namespace rova::reports
