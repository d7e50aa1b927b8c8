// The estimate print dialog: the run of a report and the write-back to the estimate.

#include "controls/programprinter.h"
#include "documents/datamodule.h"
#include "features/reports/estimate/estimateprintdialog.h"
#include "features/reports/estimate/estimateprintrun.h"
#include "features/reports/form/printerchoice.h"
#include "features/reports/form/printprogresswindow.h"
#include "features/reports/form/recordstoprint.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/os/printers.h"
#include "platform/print/pdfpagesink.h"
#include "platform/print/printersinks.h"
#include "platform/text/daycount.h"
#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>

namespace rova::reports {

namespace {

/// What the print job's title adds to the window's caption.
QString titleSuffix(char kind)
{
    switch (kind) {
    case '2':
        return QStringLiteral("：材料集計表");
    case '3':
        return QStringLiteral("：原価明細書");
    case '5':
        return QStringLiteral("：発注書");
    default:
        return QStringLiteral("：見積書");
    }
}

NegativeColourMode negativeMode(const QCheckBox& on, const QRadioButton& wholeRow)
{
    if (!on.isChecked())
        return NegativeColourMode::None;
    return wholeRow.isChecked() ? NegativeColourMode::WholeRow : NegativeColourMode::ValuesOnly;
}

} // namespace

QString EstimatePrintDialog::layoutPath() const
{
    const ReportSlot& slot = slots_[std::size_t(selectedSlot())];
    return QDir(reportFolder_).filePath(slot.name + slot.extension);
}

// Image output and the PDF printer write a PDF file the user names.
QString EstimatePrintDialog::askOutputFile(bool pdfPrinter) const
{
    const QString caption = pdfPrinter && !imageOutput_->isChecked()
        ? QString::fromLatin1(os::pdfPrinterName)
        : QStringLiteral("印刷ｲﾒｰｼﾞﾌｧｲﾙ");
    return controls::askPdfFile(
        const_cast<EstimatePrintDialog*>(this), caption, estimate_.caption);
}

void EstimatePrintDialog::BtnPreClick(bool preview)
{
    if (selectedSlot() < 0 || !runnable())
        return;
    const QString layout = layoutPath();
    if (!QFileInfo(layout).isFile()) {
        ui::Messages::warning(
            QStringLiteral("\r\nﾚﾎﾟｰﾄﾌｧｲﾙが見つかりません"), ui::BeepTone::Information);
        return;
    }
    if (!holdsRecordsToPrint(recordCount()))
        return;
    const bool pdfPrinter = printer_.name() == QLatin1String(os::pdfPrinterName);
    QString outputFile;
    if (!preview && (imageOutput_->isChecked() || pdfPrinter)) {
        outputFile = askOutputFile(pdfPrinter);
        if (outputFile.isEmpty())
            return;
    }
    if (runReport(preview, layout, outputFile))
        BtnPreClick(false);
}

// The material totals and the purchase orders print the item rows of the totals grid, which a
// run without counted lines leaves emptied; an estimate has its pages whatever it holds.
int EstimatePrintDialog::recordCount() const
{
    if (kind_ != '2' && kind_ != '5')
        return 1;
    return estimate_.materialTotals ? estimate_.materialTotals().grid.itemRowCount() : 0;
}

// Runs the report once with the page range and copies of the program's print dialog; true when
// the preview's print button asks for the print.
bool EstimatePrintDialog::runReport(bool preview, const QString& layout, const QString& outputFile)
{
    const controls::OneRunPages pages(printer_);
    const bool image = !preview && imageOutput_->isChecked();
    PrintProgressWindow progress(preview, pages.taken().printer, this);
    progress.setTitle(estimate_.caption + titleSuffix(kind_));
    progress.show();
    hide();
    estimate_.header->checkBrowseMode();

    std::unique_ptr<print::PageSink> sink;
    if (image)
        sink = std::make_unique<print::PdfPageSink>(outputFile);
    else if (!preview)
        sink = print::openPrinterSink(pages.taken().printer, outputFile, pages.taken().copies);
    RunResult result = RunResult::Finished;
    try {
        result = runOfKind(requestOf(preview, layout, pages.taken()), std::move(sink), progress);
    } catch (const std::exception& error) {
        progress.close();
        show();
        showRunError(error);
        return false;
    }
    progress.close();
    writeBack(!preview && !image);
    show();
    runTag_ = int(result);
    return result == RunResult::PrintRequested;
}

ReportPrintRequest EstimatePrintDialog::requestOf(
    bool preview, const QString& layout, const controls::PrinterChoice& pages) const
{
    ReportPrintRequest request;
    request.estimateKey = estimate_.header->field(fld::fMisNo).asString();
    request.layoutPath = layout;
    request.allWorkItems = allWorkItems_->isChecked();
    request.labourWithCompoundLines = labourWithCompound_->isChecked();
    request.designDpi = designResolution_->designDpi();
    ReportRunOptions& options = request.options;
    options.preview = preview;
    options.fitToPaper = fitToPaper_->isChecked();
    const QPageSize paper = chosenPaper(*paperCombo_, pages.printer);
    if (paper.isValid())
        options.printerPage = QPageLayout(paper, QPageLayout::Portrait, QMarginsF());
    options.printSubmissionDate = !noSubmissionDate_->isChecked();
    options.groupNames = groupNames_->isChecked();
    options.negativeColourMode = negativeMode(*negativeColoured_, *wholeRow_);
    options.negativeColour = negativeColour_;
    options.title = estimate_.caption + titleSuffix(kind_);
    options.firstPage = pages.fromPage;
    options.lastPage = pages.toPage;
    if ((kind_ == '2' || kind_ == '5') && estimate_.materialTotals) {
        const MaterialTotalsCopy totals = estimate_.materialTotals();
        request.totals = totals.grid;
        request.totalsFigures = totals.figures;
        request.supplierCode = totals.supplierCode;
    }
    return request;
}

RunResult EstimatePrintDialog::runOfKind(const ReportPrintRequest& request,
    std::unique_ptr<print::PageSink> sink, ReportProgress& progress)
{
    switch (kind_) {
    case '2':
        return runMaterialTotalsReport(module_, request, std::move(sink), &progress);
    case '3':
        return runCostDetailReport(module_, request, std::move(sink), &progress);
    case '5':
        return runPurchaseOrderReport(module_, request, std::move(sink), &progress);
    default:
        return runEstimateReport(module_, request, std::move(sink), &progress);
    }
}

// The slot used (none for a purchase order), and for an estimate printed on paper the print
// date, go to the header; the window shows the print date once it is stored. A write refused
// leaves the header as it was.
void EstimatePrintDialog::writeBack(bool printedOnPaper)
{
    db::Table& header = *estimate_.header;
    header.edit();
    if (const char* field = lastSlotField(kind_))
        header.field(field).setAsString(textOfSlot(selectedSlot()));
    const bool datePrinted = printedOnPaper && kind_ == '1';
    const QDateTime now = QDateTime::currentDateTime();
    if (datePrinted)
        header.field(fld::fPrDate).setAsDateTime(text::toDayCount(now));
    try {
        header.post();
    } catch (...) {
        header.cancel();
        throw;
    }
    if (datePrinted && estimate_.showPrintDate)
        estimate_.showPrintDate(
            QStringLiteral("印刷　") + QLocale().toString(now.date(), QLocale::ShortFormat));
}

} // namespace rova::reports
