#pragma once

#include "controls/printerdialog.h"
#include "platform/print/pagesink.h"

#include <QPageSize>
#include <QString>

#include <memory>

class QWidget;

namespace rova::controls {

/// The program's printer and the main window's print dialog `PrtDlg1`: the printer every print
/// goes to, and the page range and copies the next run takes. The main window owns the one the
/// program has and hands it to the windows that print; it lasts for the session, with the
/// paper last chosen for the printer.
class ProgramPrinter {
public:
    /// `owner` owns the printer dialog.
    explicit ProgramPrinter(QWidget* owner = nullptr);

    /// The printer chosen last, the first the system offers before any choice, with the page
    /// range and copies `PrtDlg1` holds now.
    PrinterChoice choice() const;
    /// The printer prints go to.
    QString name() const { return choice().printer; }

    /// ShowPrinterDialog: the printer dialog over the owner, starting on the choice; on OK the
    /// choice takes its printer, pages and copies and the result is true. Another printer
    /// prints on its own paper.
    bool ShowPrinterDialog();

    /// The paper prints use: the one chosen last for the printer, else the printer's own.
    QPageSize paper() const;
    /// The print dialogs' paper choice (`cPNameChange`): `paper` becomes the printer's paper.
    void setPaper(const QPageSize& paper) { paper_ = paper; }

    /// From page 0 to page 0: every page; the copies stay.
    void resetPageRange();
    /// Every page and one copy: what each run and each printer set-up of a print dialog leaves.
    void reset();

    /// The sink a print goes to: the PDF printer first asks for its file with `caption`,
    /// proposing `proposedName` (null when that is cancelled); a system printer prints
    /// `copies`.
    std::unique_ptr<print::PageSink> openSink(
        QWidget* owner, const QString& caption, const QString& proposedName, int copies) const;

private:
    QWidget* owner_;
    PrinterChoice choice_;
    QPageSize paper_; ///< invalid: the printer's own
};

/// The page range and copies of one run: taken from the program's printer when the run starts;
/// the printer goes back to every page and one copy when the run ends, however it ends.
class OneRunPages {
public:
    explicit OneRunPages(ProgramPrinter& printer)
        : printer_(printer)
        , taken_(printer.choice())
    {
    }
    ~OneRunPages() { printer_.reset(); }
    OneRunPages(const OneRunPages&) = delete;
    OneRunPages& operator=(const OneRunPages&) = delete;

    const PrinterChoice& taken() const { return taken_; }

private:
    ProgramPrinter& printer_;
    PrinterChoice taken_;
};

/// The PDF file a print on the PDF printer (or an image output) writes, asked with `caption`
/// proposing `proposedName`; ".pdf" is added to a name without extension. Empty when cancelled.
QString askPdfFile(QWidget* owner, const QString& caption, const QString& proposedName);

} // namespace rova::controls
