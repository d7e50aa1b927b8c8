// The runs of the reports over the material totals grid.

#include "documents/datamodule.h"
#include "documents/reporttables.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/estimate/materialtotalsreport.h"
#include "features/reports/estimate/purchaseorderreport.h"
#include "features/reports/estimate/reportrunsetup.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

// The supplier's code and name; a code the supplier master lacks prints neither.
OrderSupplier supplierOf(documents::DataModule& module, int code)
{
    db::Table& suppliers = module.TblHat();
    if (code == 0 || !suppliers.findKey({code}))
        return {};
    return {suppliers.field(fld::fCD).asString(), suppliers.field(fld::fMei).asString()};
}

/// The run of a report over the totals grid: the header on the estimate, the report `make`
/// builds from the settings once the tables are open, loaded and run by `print`.
template <typename Report, typename Make>
RunResult runOverTotals(documents::DataModule& module, const ReportPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress, Make make,
    RunResult (Report::*print)(std::unique_ptr<print::PageSink>))
{
    const documents::PreparedTables prepared(module);
    documents::openReportTables(module, request.estimateKey);
    const ReportSources sources
        = readReportSources(module, request.totalsFigures, request.today);
    Report report = make(TotalsDecimals{sources.mirrors.QtyDecimals,
        sources.mirrors.UnitPriceDecimals});
    const ReportRunScope scope(report, module, request, sources, progress);
    return (report.*print)(std::move(printer));
}

} // namespace

RunResult runMaterialTotalsReport(documents::DataModule& module,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress)
{
    return runOverTotals(
        module, request, std::move(printer), progress,
        [&](TotalsDecimals decimals) { return MaterialTotalsReport(request.totals, decimals); },
        &MaterialTotalsReport::PrintMaterialTotals);
}

RunResult runPurchaseOrderReport(documents::DataModule& module,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress)
{
    return runOverTotals(
        module, request, std::move(printer), progress,
        [&](TotalsDecimals decimals) {
            return PurchaseOrderReport(
                request.totals, decimals, supplierOf(module, request.supplierCode));
        },
        &PurchaseOrderReport::PrintPurchaseOrders);
}

} // namespace rova::reports
