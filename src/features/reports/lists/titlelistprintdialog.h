#pragma once

#include "features/reports/lists/layoutlistprintdialog.h"
#include "features/reports/lists/titlelistsource.h"

namespace rova::reports {

/// `TFrmPg7` (件名一覧表　印刷): prints or previews the title list of the estimates the
/// estimate list shows, with a layout of report kind '6'. The list opens it only while it has
/// rows (its 印刷(&P)... is disabled otherwise).
class TitleListPrintDialog : public LayoutListPrintDialog {
    Q_OBJECT
public:
    TitleListPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
        TitleListSource source, QWidget* owner = nullptr);

protected:
    int recordCount() const override;
    QString jobTitle() const override;
    RunResult runReport(const QString& layoutPath, const ReportRunOptions& options,
        int designDpi, std::unique_ptr<print::PageSink> printer,
        ReportProgress& progress) override;

private:
    TitleListSource source_;
};

/// Opens the title list dialog modally for the estimate list's rows (the estimate list's
/// 印刷(&P)...), printing on `printer`.
void showTitleListPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
    const TitleListSource& source, QWidget* owner);

} // namespace rova::reports
