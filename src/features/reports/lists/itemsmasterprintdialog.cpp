/*
 * Fills its LayoutListPrintDialog base with a code-range group, reads the range in readChoices and
 * counts the items it covers. It then hands the range, with the base's layout and options, to
 * runItemsMasterList. recordCount and runReport both use firstCode_ and lastCode_, which only
 * readChoices fills, so it has to succeed first.
 */
#include "features/reports/lists/itemsmasterprintdialog.h"

#include "controls/centredonscreen.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "features/reports/lists/codeboxes.h"
#include "features/reports/lists/itemsmasterprintrun.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rova::reports {

ItemsMasterPrintDialog::ItemsMasterPrintDialog(
    documents::DataModule& dataModule, controls::ProgramPrinter& printer, QWidget* owner)
    : LayoutListPrintDialog(
          dataModule, printer, '4', "FrmPg2", QStringLiteral("品名ﾏｽﾀ 印刷"), owner)
{
    // The form gets the range group plus a printer setup button named "BtnSet".
    buildForm(buildRange(), {"BtnSet", "ﾌﾟﾘﾝﾀの設定...", false});
    controls::CentredOnScreen::install(*this);
}

QWidget* ItemsMasterPrintDialog::buildRange()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox1", QStringLiteral("範囲指定（品ｺｰﾄﾞ）"));
    from_ = form.make<QLineEdit>("Edit1");
    to_ = form.make<QLineEdit>("Edit2");
    // Both boxes get the same digit key filter, with argument 5. Pasted text can still reach them,
    // and readCodeRange refuses it.
    for (QLineEdit* edit : {from_, to_})
        controls::DigitKeyFilter::install(*edit, 5);
    box->setLayout(form.row({from_, form.label("Label1", QStringLiteral("～")), to_}));
    return box;
}

bool ItemsMasterPrintDialog::readChoices()
{
    return readCodeRange(*from_, *to_, firstCode_, lastCode_);
}

int ItemsMasterPrintDialog::recordCount() const
{
    // The count uses the same range rule as the run, so a last code of 0 counts up to 99999.
    return itemsInCodeRange(dataModule(), firstCode_, lastCode_);
}

QString ItemsMasterPrintDialog::jobTitle() const
{
    return QStringLiteral("品名マスターリスト");
}

// The list's name as the progress window has always shown it: quoted, with a blank before the
// closing quote.
QString ItemsMasterPrintDialog::progressTitle() const
{
    // For example, the title shows as "'品名マスターリスト '".
    return QStringLiteral("'%1 '").arg(jobTitle());
}

RunResult ItemsMasterPrintDialog::runReport(const QString& layoutPath,
    const ReportRunOptions& options, int designDpi, std::unique_ptr<print::PageSink> printer,
    ReportProgress& progress)
{
    ItemsMasterPrintRequest request;
    request.layoutPath = layoutPath;
    request.firstCode = firstCode_;
    request.lastCode = lastCode_;
    request.options = options;
    request.designDpi = designDpi;
    // The progress window is passed by address, so the run reports to it and can be cancelled
    // through it.
    return runItemsMasterList(dataModule(), request, std::move(printer), &progress);
}

} // namespace rova::reports
