#pragma once

#include "features/reports/reportrunoptions.h"
#include "platform/print/pagesink.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;

namespace rova::reports {

class ReportProgress;

/// What `run` does with the output and the progress window it is handed.
using ListRun = std::function<RunResult(std::unique_ptr<print::PageSink>, ReportProgress&)>;

/// The run of a list print dialog: for a print the sink of `printer` (the PDF printer first
/// asks for its file, proposing `title`); the progress window, titled `title`, shown while
/// the dialog hides; an error shown once the dialog is back. True when the preview's print
/// button asks for the print.
bool runFromDialog(QDialog& dialog, bool preview, const QString& printer, const QString& title,
    const ListRun& run);

} // namespace rova::reports
