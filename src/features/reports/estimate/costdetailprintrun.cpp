// The run of the cost details over the data module's tables.

#include "documents/datamodule.h"
#include "documents/reporttables.h"
#include "features/reports/estimate/costdetailreport.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/estimate/reportrunsetup.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"

namespace rova::reports {

namespace {

/// A table opened for the run when it was closed, and closed again afterwards.
class OpenedForRun {
public:
    // Records whether the table was already active, so the destructor closes only a table this
    // object opened, and a table open before the run stays open after it.
    explicit OpenedForRun(db::Table& table)
        : table_(table)
        , wasOpen_(table.active())
    {
        if (!wasOpen_)
            table_.open();
    }
    ~OpenedForRun()
    {
        if (!wasOpen_)
            table_.close();
    }
    // Copying is deleted so that exactly one object decides whether to close the table.
    OpenedForRun(const OpenedForRun&) = delete;
    OpenedForRun& operator=(const OpenedForRun&) = delete;

private:
    db::Table& table_;
    bool wasOpen_;
};

} // namespace

RunResult runCostDetailReport(documents::DataModule& module, const ReportPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress)
{
    const documents::PreparedTables prepared(module);
    // These guards are declared before the report and the run scope, so they are destroyed after
    // them; the classifications and item kinds stay open until printing has finished.
    const OpenedForRun classifications(module.TblHme());
    const OpenedForRun itemKinds(module.TblHsy());
    documents::openReportTables(module, request.estimateKey);
    // The callback returns true for whatever table it is given.
    documents::prepareWorkItems(module, request.estimateKey, [](db::Table&) { return true; });
    const ReportSources sources = readReportSources(module, {}, request.today);
    // A second cursor over the detail-line table, in the module's work session. The report walks
    // the ranges of subtotal lines with it, so the main line cursor keeps its place.
    db::Table rangeLines(module.workSession());
    rangeLines.setDatabaseName(module.TblMei().databaseName());
    rangeLines.setTableName(module.TblMei().tableName());

    CostDetailSettings settings;
    settings.quantityDecimals = sources.mirrors.QtyDecimals;
    settings.unitPriceDecimals = sources.mirrors.UnitPriceDecimals;
    settings.amountRounding = sources.mirrors.AmountRounding;
    settings.itemsMaster = module.TblDrv().field(fld::fHikCD).asString();
    settings.labourWithCompoundLines = request.labourWithCompoundLines;
    CostDetailReport report({module.TblKen(), module.TblKbn(), module.TblMei(), rangeLines,
                                module.TblPrh(), module.TblHat(), module.TblHme(),
                                module.TblHsy()},
        settings);
    const ReportRunScope scope(report, module, request, sources, progress);
    return report.PrintCostDetails(std::move(printer));
}

} // namespace rova::reports
