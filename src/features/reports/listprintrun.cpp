/*
 * Wraps a list report's run. It opens the printer sink unless previewing and shows a progress
 * window in the dialog's place. The dialog is shown again whether the run returns or throws.
 */
#include "features/reports/listprintrun.h"

#include "features/reports/printerchoice.h"
#include "features/reports/printprogresswindow.h"
#include "platform/os/printers.h"
#include "platform/print/printersinks.h"
#include "platform/ui/messages.h"

namespace rova::reports {

bool runFromDialog(QDialog& dialog, bool preview, const QString& printer, const QString& title,
    const ListRun& run)
{
    std::unique_ptr<print::PageSink> sink;
    if (!preview) {
        QString file;
        // Only the PDF printer asks for a file. Cancelling that choice returns false before
        // anything is shown. For a preview the sink stays null.
        if (printer == QLatin1String(os::pdfPrinterName)) {
            file = askPdfFile(&dialog, printer, title);
            if (file.isEmpty())
                return false;
        }
        sink = print::openPrinterSink(printer, file);
    }
    PrintProgressWindow progress(preview, printer, &dialog);
    progress.setTitle(title);
    progress.show();
    dialog.hide();
    RunResult result = RunResult::Finished;
    try {
        result = run(std::move(sink), progress);
    } catch (const std::exception& error) {
        progress.close();
        dialog.show();
        ui::Messages::error(QString::fromStdString(error.what()));
        return false;
    }
    progress.close();
    dialog.show();
    // Finished, or any other result but PrintRequested, gives false.
    return result == RunResult::PrintRequested;
}

} // namespace rova::reports
