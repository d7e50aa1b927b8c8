#pragma once

#include "features/reports/lists/layoutlistprintdialog.h"

class QLineEdit;

namespace rova::reports {

/// `TFrmPg2` (品名ﾏｽﾀ 印刷): prints or previews the items master list of the items master in
/// use over a range of item codes (empty boxes: every item) with a layout of report kind '4'.
class ItemsMasterPrintDialog : public LayoutListPrintDialog {
    Q_OBJECT
public:
    ItemsMasterPrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
        QWidget* owner = nullptr);

protected:
    bool readChoices() override;
    int recordCount() const override;
    QString jobTitle() const override;
    QString progressTitle() const override;
    RunResult runReport(const QString& layoutPath, const ReportRunOptions& options,
        int designDpi, std::unique_ptr<print::PageSink> printer,
        ReportProgress& progress) override;

private:
    QWidget* buildRange();

    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    int firstCode_ = 0;
    int lastCode_ = 0;
};

} // namespace rova::reports
