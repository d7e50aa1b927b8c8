/*
 * Binds the title list to the shared layout-list print dialog. The dialog is built for report kind
 * '6' under the form name FrmPg7, and reports the number of listed estimates as its record count.
 * Each run gets a request built from the stored source and is passed to runTitleList.
 * showTitleListPrintDialog creates the dialog on the stack and runs it modally, so the dialog
 * lives only for that call.
 */
#include "features/reports/lists/titlelistprintdialog.h"

#include "features/reports/lists/titlelistprintrun.h"
#include "platform/ui/modalrunner.h"

namespace rova::reports {

TitleListPrintDialog::TitleListPrintDialog(documents::DataModule& dataModule,
    controls::ProgramPrinter& printer, TitleListSource source, QWidget* owner)
    : LayoutListPrintDialog(
          dataModule, printer, '6', "FrmPg7", QStringLiteral("件名一覧表　印刷"), owner)
    , source_(std::move(source))
{
    buildForm(nullptr, {"Button1", "ﾌﾟﾘﾝﾀの設定(&T)...", true});
}

int TitleListPrintDialog::recordCount() const
{
    // Counts every listed entry, including files the report later skips for their extension.
    return int(source_.estimates.size());
}

QString TitleListPrintDialog::jobTitle() const
{
    return QStringLiteral("件名一覧表");
}

RunResult TitleListPrintDialog::runReport(const QString& layoutPath,
    const ReportRunOptions& options, int designDpi, std::unique_ptr<print::PageSink> printer,
    ReportProgress& progress)
{
    // The request's today is not set here, so it keeps its default, the current date.
    TitleListPrintRequest request;
    request.layoutPath = layoutPath;
    // The source is copied into the request, so the dialog keeps its own copy for any later run.
    request.source = source_;
    request.options = options;
    request.designDpi = designDpi;
    return runTitleList(dataModule(), request, std::move(printer), &progress);
}

void showTitleListPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
    const TitleListSource& source, QWidget* owner)
{
    TitleListPrintDialog dialog(dataModule, printer, source, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::reports
