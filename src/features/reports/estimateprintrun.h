#pragma once

#include "features/reports/layoutloadoptions.h"
#include "features/reports/reportrunoptions.h"
#include "platform/print/pagesink.h"

#include <QDate>
#include <QString>

#include <memory>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// One run of the estimate report as the print dialog asks for it.
struct EstimatePrintRequest {
    QString estimateKey; ///< `fMisNo` of the estimate in the work tables
    QString layoutPath; ///< the slot's layout file
    ReportRunOptions options;
    /// The dialog's "全ての工事項目を印刷する": also the work items marked not to print.
    bool allWorkItems = false;
    /// The screen resolution old (.vrp) layouts are taken as designed at.
    int designDpi = 96;
    QDate today = QDate::currentDate();
};

/// The estimate report over the data module's tables: prepares them for the estimate (header
/// on its row; work items of the estimate that are attached and, unless all are asked for,
/// printed, in print order (print codes numbered from the top when the settings' `fJyun` is
/// "0", else by work-item order); lines; print headers, memo and suppliers), loads the layout
/// into a `TFrmQr1` with the header print items and runs it on the preview page file or
/// `printer`. The tables are closed again on every way out (the suppliers left as they were).
/// The print dialog and `estimate-tool print` both print through it. Throws
/// std::runtime_error with the message when the estimate, the layout or the output fails.
RunResult runEstimateReport(documents::DataModule& dataModule, const EstimatePrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress = nullptr);

} // namespace rova::reports
