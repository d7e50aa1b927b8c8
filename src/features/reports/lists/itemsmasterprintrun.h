#pragma once

#include "features/reports/form/reportrunoptions.h"
#include "platform/print/pagesink.h"

#include <QDate>
#include <QString>

#include <memory>

namespace rova::documents {
class DataModule;
}

namespace rova::reports {

class ReportProgress;

/// One run of the items master list as its dialog asks for it.
struct ItemsMasterPrintRequest {
    QString layoutPath; ///< a layout of report kind '4'
    int firstCode = 0;
    int lastCode = 0; ///< 0: to the end (99999)
    ReportRunOptions options;
    int designDpi = 96; ///< the screen resolution old (.vrp) layouts are taken as designed at
    QDate today = QDate::currentDate();
};

/// The items master list (`TFrmQr4`) of the items master in use over the request's code
/// range, read through cursors of its own (no shared cursor moves), with the request's
/// layout, on the preview or on `printer`. The dialog and `estimate-tool print` both print
/// through it. Throws std::runtime_error with the message when the layout or the output fails.
/// The items of the items master in use whose codes lie in firstCode..lastCode (0: to the end).
int itemsInCodeRange(documents::DataModule& dataModule, int firstCode, int lastCode);

RunResult runItemsMasterList(documents::DataModule& dataModule,
    const ItemsMasterPrintRequest& request, std::unique_ptr<print::PageSink> printer,
    ReportProgress* progress = nullptr);

} // namespace rova::reports
