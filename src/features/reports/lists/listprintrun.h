#pragma once

#include "features/reports/form/reportrunoptions.h"
#include "platform/print/pagesink.h"

#include <QString>

#include <functional>
#include <memory>

class QDialog;

namespace rova::controls {
class ProgramPrinter;
struct PrinterChoice;
}

namespace rova::reports {

class ReportProgress;

/// What `run` does with the output, the page range and copies of the run (`pages`) and the
/// progress window it is handed.
using ListRun = std::function<RunResult(
    std::unique_ptr<print::PageSink>, const controls::PrinterChoice& pages, ReportProgress&)>;

/// The titles of a list's run: the title line (`LName`) of its progress window and the name the
/// PDF printer proposes for its file (without the extension).
struct ListRunTitles {
    QString progress;
    QString file;
};

/// The run of a list print dialog over a list of `records` records: a list without any says
/// so and runs nothing (holdsRecordsToPrint); else for a print the sink of the program's
/// printer (the PDF printer first asks for its file, proposing the titles' file name) with the
/// copies of `PrtDlg1`; the progress window with its title line shown while the dialog hides; an
/// error shown once the dialog is back. The run takes the page range and copies of `printer`,
/// which goes back to every page and one copy however the run ends. True when the preview's
/// print button asks for the print.
bool runFromDialog(QDialog& dialog, bool preview, controls::ProgramPrinter& printer,
    const ListRunTitles& titles, int records, const ListRun& run);

} // namespace rova::reports
