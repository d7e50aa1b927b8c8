// The runs of the reports over the material totals grid.

#include "documents/datamodule.h"
#include "features/reports/estimateprintrun.h"
#include "features/reports/materialtotalsreport.h"
#include "features/reports/purchaseorderreport.h"
#include "features/reports/reportrunsetup.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

TotalsDecimals decimalsOf(const ReportSources& sources)
{
    return {sources.mirrors.QtyDecimals, sources.mirrors.UnitPriceDecimals};
}

OrderSupplier supplierOf(documents::DataModule& module, int code)
{
    db::Table& suppliers = module.TblHat();
    // Code 0 means no supplier, and so does a code that findKey cannot find; both give an empty
    // OrderSupplier. A successful findKey moves TblHat onto that row.
    if (code == 0 || !suppliers.findKey({code}))
        return {};
    return {suppliers.field(fld::fCD).asString(), suppliers.field(fld::fMei).asString()};
}

} // namespace

RunResult runMaterialTotalsReport(documents::DataModule& module,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress)
{
    // Declared first, so it is destroyed last: the tables close after the scope and the report are
    // gone, and also when openReportTables or the layout load throws.
    const PreparedTables prepared(module);
    openReportTables(module, request.estimateKey);
    const ReportSources sources
        = readReportSources(module, request.totalsFigures, request.today);
    MaterialTotalsReport report(request.totals, decimalsOf(sources));
    // The scope is declared after the report, so it is destroyed first and clears the progress
    // cancel handler while the report still exists.
    const ReportRunScope scope(report, module, request, sources, progress);
    return report.PrintMaterialTotals(std::move(printer));
}

RunResult runPurchaseOrderReport(documents::DataModule& module,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress)
{
    const PreparedTables prepared(module);
    openReportTables(module, request.estimateKey);
    const ReportSources sources
        = readReportSources(module, request.totalsFigures, request.today);
    // The supplier is looked up after openReportTables, which opens TblHat if it is not already
    // active.
    PurchaseOrderReport report(
        request.totals, decimalsOf(sources), supplierOf(module, request.supplierCode));
    const ReportRunScope scope(report, module, request, sources, progress);
    return report.PrintPurchaseOrders(std::move(printer));
}

} // namespace rova::reports
