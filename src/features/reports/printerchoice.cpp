/*
 * Builds the printer group box that the print dialogs share and keeps its paper combo in step with
 * a printer. fillPaperList and chosenPaper each ask papersOf for the printer's paper sizes, so a
 * combo index refers to the same entry in both as long as the printer offers the same list between
 * the two calls. setUpPrinter resets the program printer and shows the printer dialog while the
 * HiddenWhile guard for the calling dialog is alive.
 */
#include "features/reports/printerchoice.h"

#include "controls/formbuilder.h"
#include "controls/hiddenwhile.h"
#include "controls/programprinter.h"
#include "features/reports/printerpapers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace rova::reports {

PrinterBox makePrinterBox(QWidget& dialog, const char* boxName)
{
    const controls::FormBuilder form(&dialog);
    PrinterBox printer;
    printer.box = form.make<QGroupBox>(boxName, QStringLiteral("ﾌﾟﾘﾝﾀ"));
    printer.name = form.label("LPrtName", QString());
    printer.papers = form.comboBox("cPName", {});
    printer.box->setLayout(
        form.column({form.row({form.label("Label7", QStringLiteral("ﾌﾟﾘﾝﾀ名")), printer.name}),
            form.row({form.label("Label2", QStringLiteral("用紙ｻｲｽﾞ")), printer.papers})}));
    return printer;
}

void fillPaperList(QLabel& printerName, QComboBox& papers, const QString& printer)
{
    printerName.setText(printer);
    // Signals are blocked while the combo is cleared and refilled, so its handlers never see the
    // in-between indexes. They are released when quiet goes out of scope.
    const QSignalBlocker quiet(&papers);
    papers.clear();
    const PrinterPapers offered = papersOf(printer);
    for (const QPageSize& size : offered.sizes)
        papers.addItem(size.name());
    // An index of -1 leaves the combo with no selection.
    papers.setCurrentIndex(offered.current);
}

QPageSize chosenPaper(const QComboBox& papers, const QString& printer)
{
    const PrinterPapers offered = papersOf(printer);
    const int paper = papers.currentIndex();
    // A combo with no selection (-1) or an index beyond the list gives a default QPageSize, which
    // is invalid.
    return paper >= 0 && paper < offered.sizes.size() ? offered.sizes[paper] : QPageSize();
}

bool setUpPrinter(
    QDialog& dialog, controls::ProgramPrinter& printer, const std::function<void()>& chosen)
{
    const controls::HiddenWhile hidden(dialog);
    printer.reset();
    if (!printer.ShowPrinterDialog())
        return false;
    // The callback runs only after the printer dialog was accepted, and is skipped when it is
    // empty.
    if (chosen)
        chosen();
    return true;
}

} // namespace rova::reports
