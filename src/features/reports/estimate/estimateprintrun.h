#pragma once

#include "features/reports/form/reportrunoptions.h"
#include "features/reports/layout/layoutloadoptions.h"
#include "model/coveritemsources.h"
#include "model/totalsgrid.h"
#include "platform/print/pagesink.h"

#include <QDate>
#include <QString>

#include <memory>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// One run of a report of the estimate as the print dialog asks for it.
struct ReportPrintRequest {
    QString estimateKey; ///< `fMisNo` of the estimate in the work tables
    QString layoutPath; ///< the slot's layout file
    ReportRunOptions options;
    /// The dialog's "全ての工事項目を印刷する": also the work items marked not to print.
    bool allWorkItems = false;
    /// The screen resolution old (.vrp) layouts are taken as designed at.
    int designDpi = 96;
    QDate today = QDate::currentDate();
    /// Cost details (`RbBukake1`): a reference line's labour totals include those of the
    /// compound-price lines of its work item (`fMKake4`/`fMKake5` for `fMasTan`/`fMasGen`).
    bool labourWithCompoundLines = false;
    /// Material totals and purchase orders: the editor's material totals grid and the figures
    /// of its totals row.
    model::TotalsGrid totals;
    model::MaterialTotalsFigures totalsFigures;
    /// Purchase orders: the supplier code chosen in the editor.
    int supplierCode = 0;
};

/// The estimate report over the data module's tables: prepares them for the estimate (header
/// on its row; work items of the estimate that are attached and, unless all are asked for,
/// printed, in print order (print codes numbered from the top when the settings' `fJyun` is
/// "0", else by work-item order); lines; print headers, memo and suppliers), loads the layout
/// into a `TFrmQr1` with the header print items and runs it on the preview page file or
/// `printer`. The tables are closed again on every way out (the suppliers left as they were).
/// The print dialog and `estimate-tool print` both print through it. Throws
/// std::runtime_error with the message when the estimate, the layout or the output fails.
RunResult runEstimateReport(documents::DataModule& dataModule, const ReportPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress = nullptr);

/// The cost details (`TFrmQr3`) of the estimate over the data module's tables, prepared as for
/// the estimate report but with every attached work item; the same errors.
RunResult runCostDetailReport(documents::DataModule& dataModule,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress = nullptr);

/// The material totals (`TFrmQr2`) of the request's grid with the estimate's header items.
RunResult runMaterialTotalsReport(documents::DataModule& dataModule,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress = nullptr);

/// The purchase order (`TFrmQr6`) of the request's grid to the request's supplier.
RunResult runPurchaseOrderReport(documents::DataModule& dataModule,
    const ReportPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress = nullptr);

} // namespace rova::reports
