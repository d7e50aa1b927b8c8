/*
 * Builds and drives the printer box of the print dialogs. fillPaperList shows the program
 * printer's name and papers, and followPaperChoice makes each paper picked become the printer's
 * paper. chosenPaper maps the combo index back through papersOf. setUpPrinter runs the printer
 * dialog with the calling dialog hidden and calls `chosen` only on OK.
 */
#include "features/reports/form/printerchoice.h"

#include "controls/formbuilder.h"
#include "controls/hiddenwhile.h"
#include "controls/programprinter.h"
#include "features/reports/form/printerpapers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace rova::reports {

PrinterBox makePrinterBox(
    QWidget& dialog, const char* boxName, controls::ProgramPrinter& printer)
{
    const controls::FormBuilder form(&dialog);
    PrinterBox box;
    box.box = form.make<QGroupBox>(boxName, QStringLiteral("ﾌﾟﾘﾝﾀ"));
    box.name = form.label("LPrtName", QString());
    box.papers = form.comboBox("cPName", {});
    box.box->setLayout(
        form.column({form.row({form.label("Label7", QStringLiteral("ﾌﾟﾘﾝﾀ名")), box.name}),
            form.row({form.label("Label2", QStringLiteral("用紙ｻｲｽﾞ")), box.papers})}));
    fillPaperList(*box.name, *box.papers, printer);
    followPaperChoice(*box.papers, printer);
    return box;
}

void fillPaperList(
    QLabel& printerName, QComboBox& papers, const controls::ProgramPrinter& printer)
{
    printerName.setText(printer.name());
    // Blocks signals so that clearing and refilling the list never reaches followPaperChoice's
    // setPaper.
    const QSignalBlocker quiet(&papers);
    papers.clear();
    const PrinterPapers offered = papersOf(printer.name());
    const QPageSize current = printer.paper();
    int chosen = -1;
    for (const QPageSize& size : offered.sizes) {
        // papers.count() before addItem is the index the matching paper gets.
        if (size.id() == current.id())
            chosen = papers.count();
        papers.addItem(size.name());
    }
    // An index of -1 leaves no paper selected when the current one is not offered.
    papers.setCurrentIndex(chosen);
}

void followPaperChoice(QComboBox& papers, controls::ProgramPrinter& printer)
{
    // The lambda holds `printer` by reference, so the printer must outlive the combo. Using the
    // combo as context drops the connection with the combo.
    QObject::connect(&papers, &QComboBox::currentIndexChanged, &papers,
        [&papers, &printer] { printer.setPaper(chosenPaper(papers, printer.name())); });
}

QPageSize chosenPaper(const QComboBox& papers, const QString& printer)
{
    // Queries the papers again, so the index matches only while the printer's paper list stays as
    // it was when the combo was filled.
    const PrinterPapers offered = papersOf(printer);
    const int paper = papers.currentIndex();
    return paper >= 0 && paper < offered.sizes.size() ? offered.sizes[paper] : QPageSize();
}

bool setUpPrinter(
    QDialog& dialog, controls::ProgramPrinter& printer, const std::function<void()>& chosen)
{
    const controls::HiddenWhile hidden(dialog);
    // The printer is reset before the dialog runs, so settings from an earlier run do not carry
    // over.
    printer.reset();
    if (!printer.ShowPrinterDialog())
        return false;
    if (chosen)
        chosen();
    return true;
}

} // namespace rova::reports
