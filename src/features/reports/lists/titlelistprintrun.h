#pragma once

#include "features/reports/form/reportrunoptions.h"
#include "features/reports/lists/titlelistsource.h"
#include "platform/print/pagesink.h"

#include <QDate>

#include <memory>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// One run of the title list as its dialog asks for it.
struct TitleListPrintRequest {
    QString layoutPath; ///< a layout of report kind '6'
    TitleListSource source;
    ReportRunOptions options;
    int designDpi = 96;
    QDate today = QDate::currentDate();
};

/// The title list (`TFrmQr7`) of the request's estimates with its layout, on the preview or on
/// `printer`; the work tables hold no row of the temporary key afterwards. The dialog and
/// `estimate-tool print` both print through it. Throws std::runtime_error with the message
/// when the layout or the output fails.
RunResult runTitleList(documents::DataModule& dataModule, const TitleListPrintRequest& request,
    std::unique_ptr<print::PageSink> printer, ReportProgress* progress = nullptr);

} // namespace rova::reports
