/*
 * Performs one title list run in a fixed order: build the report, load the layout into it, fill
 * the page header, attach the progress, then print. The header fill writes into the layout's
 * labels, so it has to follow loadListLayout.
 */
#include "features/reports/lists/titlelistprintrun.h"

#include "features/reports/form/reportprogress.h"
#include "features/reports/lists/listlayoutload.h"
#include "features/reports/lists/titlelistreport.h"

namespace rova::reports {

RunResult runTitleList(documents::DataModule& dataModule, const TitleListPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress)
{
    TitleListReport report(dataModule, request.source, request.today);
    loadListLayout(
        report, dataModule, request.layoutPath, request.options, request.designDpi, request.today);
    report.FillTitleListHeader();
    report.setProgress(progress);
    // The lambda lets the progress cancel the report. The cancel object is declared before
    // printing, so it lasts through the whole print call.
    const ProgressCancel cancel(progress, [&report] { report.cancel(); });
    return report.PrintTitleList(std::move(printer));
}

} // namespace rova::reports
