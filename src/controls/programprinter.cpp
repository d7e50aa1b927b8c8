/*
 * Holds the program's printer choice and paper for the session and opens the sink a print writes
 * to. choice fills in the system's first printer while none has been chosen, and name and paper
 * build on it. ShowPrinterDialog stores the dialog's result and drops a chosen paper when the
 * printer changes.
 */
#include "controls/programprinter.h"

#include "platform/os/printers.h"
#include "platform/print/printersinks.h"
#include "platform/ui/commondialogs.h"

#include <QFileInfo>

namespace rova::controls {

ProgramPrinter::ProgramPrinter(QWidget* owner)
    : owner_(owner)
{
}

PrinterChoice ProgramPrinter::choice() const
{
    PrinterChoice choice = choice_;
    // value(0) gives an empty name when the system offers no printer.
    if (choice.printer.isEmpty())
        choice.printer = os::printerNames().value(0);
    return choice;
}

bool ProgramPrinter::ShowPrinterDialog()
{
    PrinterChoice shown = choice();
    if (!PrinterDialog::showFor(owner_, shown))
        return false;
    // The comparison uses the old name, before choice_ is replaced, so a different printer goes
    // back to its own paper.
    if (shown.printer != name())
        paper_ = QPageSize();
    choice_ = shown;
    return true;
}

QPageSize ProgramPrinter::paper() const
{
    return paper_.isValid() ? paper_ : os::printerPaper(name());
}

void ProgramPrinter::resetPageRange()
{
    choice_.fromPage = 0;
    choice_.toPage = 0;
}

void ProgramPrinter::reset()
{
    resetPageRange();
    choice_.copies = 1;
}

std::unique_ptr<print::PageSink> ProgramPrinter::openSink(
    QWidget* owner, const QString& caption, const QString& proposedName, int copies) const
{
    const QString printer = name();
    QString file;
    // Only the PDF printer needs a file; a cancelled file dialog returns nullptr without opening a
    // sink.
    if (printer == QLatin1String(os::pdfPrinterName)) {
        file = askPdfFile(owner, caption, proposedName);
        if (file.isEmpty())
            return nullptr;
    }
    return print::openPrinterSink(printer, file, copies);
}

QString askPdfFile(QWidget* owner, const QString& caption, const QString& proposedName)
{
    return ui::CommonDialogs::saveFileName(
        owner, caption, proposedName + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
}

} // namespace rova::controls
