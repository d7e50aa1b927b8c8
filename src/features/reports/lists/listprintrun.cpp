/*
 * Runs a list once from its dialog. An empty list, or a print that gets no sink, stops before
 * anything is shown. Otherwise the dialog hides behind the progress window while run works, and
 * both are restored before the result is read or an error is shown.
 */
#include "features/reports/lists/listprintrun.h"

#include "controls/programprinter.h"
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/form/recordstoprint.h"

#include <QDialog>

namespace rova::reports {

bool runFromDialog(QDialog& dialog, bool preview, controls::ProgramPrinter& printer,
    const ListRunTitles& titles, int records, const ListRun& run)
{
    if (!holdsRecordsToPrint(records))
        return false;
    std::unique_ptr<print::PageSink> sink;
    if (!preview) {
        sink = printer.openSink(&dialog, printer.name(), titles.file, printer.choice().copies);
        if (!sink)
            return false;
    }
    const controls::OneRunPages pages(printer);
    PrintProgressWindow progress(preview, pages.taken().printer, &dialog);
    progress.setTitle(titles.progress);
    progress.show();
    dialog.hide();
    RunResult result = RunResult::Finished;
    try {
        result = run(std::move(sink), pages.taken(), progress);
    } catch (const std::exception& error) {
        progress.close();
        dialog.show();
        showRunError(error);
        return false;
    }
    progress.close();
    dialog.show();
    return result == RunResult::PrintRequested;
}

} // namespace rova::reports
