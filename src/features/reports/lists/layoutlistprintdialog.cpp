/*
 * Implements the print dialog shared by the layout lists. Construction finds the report folder and
 * lists its layout files of the report kind; a subclass then calls buildForm to create the
 * buttons, the layout list, the options and, if asked, the printer box. Choosing a row shows its
 * paper and offers the dpi switch. Print and preview both go through BtnPreClick, which checks the
 * choices and the file; runOnce then hands the options and page range to the subclass's runReport
 * through runFromDialog.
 */
#include "features/reports/lists/layoutlistprintdialog.h"

#include "controls/formbuilder.h"
#include "controls/programprinter.h"
#include "features/reports/form/printerchoice.h"
#include "features/reports/form/reportfolder.h"
#include "features/reports/lists/listprintrun.h"
#include "platform/ui/beep.h"
#include "platform/ui/messages.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::reports {

// files_ is built from reportFolder_, which is declared before it and so initialized first. The
// list is read once, so a file added later appears only in a new dialog.
LayoutListPrintDialog::LayoutListPrintDialog(documents::DataModule& dataModule,
    controls::ProgramPrinter& printer, char reportKind, const char* objectName,
    const QString& caption, QWidget* owner)
    : QDialog(owner)
    , module_(dataModule)
    , printer_(printer)
    , reportFolder_(reportFolder(dataModule))
    , files_(ListReportFilesOfKind(reportFolder_, reportKind))
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
}

void LayoutListPrintDialog::buildForm(QWidget* choices, const PrinterForm& printerForm)
{
    const controls::FormBuilder form(this);
    print_ = form.defaultButton("BtnPrt", QStringLiteral("印刷(&P)"));
    // The print button runs without preview.
    form.onClicked(print_, [this] { BtnPreClick(false); });
    QPushButton* cancel = form.cancelButton("Button2");
    preview_ = form.button("BtnPre", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&W)"), [this] { BtnPreClick(true); });
    QPushButton* setup = form.button(printerForm.setUpButton,
        QString::fromUtf8(printerForm.setUpCaption), [this] { printerSetUp(); });

    auto* layout = new QVBoxLayout(this);
    // A null choices widget puts the layout list at the top.
    if (choices)
        layout->addWidget(choices);
    layout->addWidget(buildLayouts());
    layout->addWidget(buildOptions());
    // Without the printer box, printerName_ and papers_ stay null, and printerSetUp and optionsOf
    // test for that.
    if (printerForm.showsPrinter) {
        const PrinterBox printer = makePrinterBox(*this, "GbPrinter", printer_);
        printerName_ = printer.name;
        papers_ = printer.papers;
        layout->addWidget(printer.box);
    }
    layout->addLayout(form.row({controls::stretch, print_, cancel, preview_, setup}));
    // With no layout file, neither print nor preview can start. Otherwise, selecting row 0 fires
    // currentRowChanged (connected in buildLayouts), so ListBox1Click fills the paper label and
    // the dpi switch at once.
    const bool any = !files_.empty();
    print_->setEnabled(any);
    preview_->setEnabled(any);
    if (any)
        layoutList_->setCurrentRow(0);
}

QWidget* LayoutListPrintDialog::buildLayouts()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox2", QStringLiteral("ﾚﾎﾟｰﾄ ﾌｧｲﾙ"));
    layoutList_ = form.make<QListWidget>("ListBox1");
    for (const LayoutFileEntry& file : files_)
        layoutList_->addItem(file.fileName);
    paperLabel_ = form.label("LbKami", QString());
    connect(layoutList_, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    box->setLayout(form.column(
        {form.row({form.label("Label3", QStringLiteral("用紙ｻｲｽﾞ")), paperLabel_}), layoutList_}));
    return box;
}

QWidget* LayoutListPrintDialog::buildOptions()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox3", QStringLiteral("ｵﾌﾟｼｮﾝ"));
    fitToPaper_
        = form.make<QCheckBox>("cbDefault", QStringLiteral("ﾌﾟﾘﾝﾀの用紙設定に合わせて印刷する"));
    designResolution_ = std::make_unique<DesignResolutionSwitch>(form);
    auto* grid = form.make<QGroupBox>("GrLGrid", QStringLiteral("罫線 (ｸﾞﾘｯﾄﾞ) ｵﾌﾟｼｮﾝ"));
    grid->setLayout(form.column({designResolution_->box()}));
    box->setLayout(form.column({fitToPaper_, grid}));
    return box;
}

void LayoutListPrintDialog::ListBox1Click()
{
    const int row = layoutList_->currentRow();
    // No current row (-1) or a row beyond the list changes nothing.
    if (row < 0 || row >= int(files_.size()))
        return;
    const LayoutFileEntry& file = files_[std::size_t(row)];
    designResolution_->offer(file.dpiSwitch);
    paperLabel_->setText(file.paper);
}

// ﾌﾟﾘﾝﾀの設定: a printer chosen shows with its papers.
void LayoutListPrintDialog::printerSetUp()
{
    setUpPrinter(*this, printer_, [this] {
        // The paper list is refilled only when the dialog shows the printer.
        if (printerName_)
            fillPaperList(*printerName_, *papers_, printer_);
    });
}

void LayoutListPrintDialog::BtnPreClick(bool preview)
{
    const int row = layoutList_->currentRow();
    // A run needs a selected file and readChoices returning true.
    if (row < 0 || row >= int(files_.size()) || !readChoices())
        return;
    const QString path = QDir(reportFolder_).filePath(files_[std::size_t(row)].fileName);
    // The file may have gone since the list was read, so it is checked again before the run.
    if (!QFileInfo(path).isFile()) {
        ui::Messages::warning(
            QStringLiteral("\r\nﾚﾎﾟｰﾄﾌｧｲﾙが見つかりません"), ui::BeepTone::Information);
        return;
    }
    // A preview whose print button was pressed returns true, and the same layout is then printed
    // at once.
    if (runOnce(preview, path))
        BtnPreClick(false);
}

ReportRunOptions LayoutListPrintDialog::optionsOf(bool preview) const
{
    ReportRunOptions options;
    options.preview = preview;
    options.fitToPaper = fitToPaper_->isChecked();
    // The paper comes from the dialog's combo when it is shown, otherwise from the program
    // printer. An invalid size leaves printerPage as ReportRunOptions sets it.
    const QPageSize paper = papers_ ? chosenPaper(*papers_, printer_.name()) : printer_.paper();
    if (paper.isValid())
        options.printerPage = QPageLayout(paper, QPageLayout::Portrait, QMarginsF());
    options.title = jobTitle();
    return options;
}

// Runs the report once; true when the preview's print button asks for the print.
bool LayoutListPrintDialog::runOnce(bool preview, const QString& layoutPath)
{
    // The lambda captures options by reference and writes each run's page range into it before
    // runReport.
    const int designDpi = designResolution_->designDpi();
    ReportRunOptions options = optionsOf(preview);
    return runFromDialog(*this, preview, printer_, {progressTitle(), jobTitle()},
        recordCount(),
        [&](std::unique_ptr<print::PageSink> sink, const controls::PrinterChoice& pages,
            ReportProgress& progress) {
            options.firstPage = pages.fromPage;
            options.lastPage = pages.toPage;
            return runReport(layoutPath, options, designDpi, std::move(sink), progress);
        });
}

} // namespace rova::reports
