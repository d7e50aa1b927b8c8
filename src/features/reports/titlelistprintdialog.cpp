/*
 * Prints the title list from a layout-list print dialog. It keeps the list's source, and each run
 * packs the chosen layout, options and design DPI with that source into a request for
 * runTitleList, together with the printer and progress.
 */
#include "features/reports/titlelistprintdialog.h"

#include "features/reports/titlelistprintrun.h"
#include "platform/ui/modalrunner.h"

namespace rova::reports {

TitleListPrintDialog::TitleListPrintDialog(
    documents::DataModule& dataModule, TitleListSource source, QWidget* owner)
    : LayoutListPrintDialog(dataModule, '6', "FrmPg7", QStringLiteral("件名一覧表　印刷"), owner)
    , source_(std::move(source))
{
    buildForm(nullptr);
}

QString TitleListPrintDialog::jobTitle() const
{
    return QStringLiteral("件名一覧表");
}

RunResult TitleListPrintDialog::runReport(const QString& layoutPath,
    const ReportRunOptions& options, int designDpi, std::unique_ptr<print::PageSink> printer,
    ReportProgress& progress)
{
    TitleListPrintRequest request;
    request.layoutPath = layoutPath;
    // The stored source is copied into every request, so each run of the dialog prints the same
    // source.
    request.source = source_;
    request.options = options;
    request.designDpi = designDpi;
    return runTitleList(dataModule(), request, std::move(printer), &progress);
}

void showTitleListPrintDialog(
    documents::DataModule& dataModule, const TitleListSource& source, QWidget* owner)
{
    TitleListPrintDialog dialog(dataModule, source, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::reports
