/*
 * Dialog that collects a code range, a column count or paper kind, a printer and a paper, then
 * prints one master list or shows it in a preview. The list type given at construction picks the
 * caption, the job title, the digit limit of the range boxes, and whether the column spin box or
 * the A4/B4 group is shown. Print and preview both go through BtnPreClick, which builds a
 * MasterListRequest and hands it to runList; runList wraps runMasterList in runFromDialog, which
 * supplies the page sink, the page range and the progress. When runList returns true, BtnPreClick
 * runs again as a print.
 */
#include "features/reports/lists/masterlistprintdialog.h"

#include "controls/centredonscreen.h"
#include "controls/digitkeyfilter.h"
#include "controls/formbuilder.h"
#include "controls/programprinter.h"
#include "features/reports/form/printerchoice.h"
#include "features/reports/lists/codeboxes.h"
#include "features/reports/lists/listprintrun.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rova::reports {

namespace {

/// The dialog caption and the word of the job title of each list.
struct ListTexts {
    MasterListType type;
    const char* caption;
    const char* jobWord;
};

// Each job word begins with an opening quote; jobTitleOf appends the rest of the title and the
// closing quote. Lookup is by type, so the order of entries does not matter.
constexpr ListTexts kListTexts[] = {
    {MasterListType::Persons, "担当者ﾏｽﾀ 印刷", "'担当者 "},
    {MasterListType::Remarks, "備考ﾏｽﾀ 印刷", "'備考 "},
    {MasterListType::ConstructionItems, "工事項目ﾏｽﾀ 印刷", "'明細ｸﾞﾙｰﾌﾟ "},
    {MasterListType::Units, "単位ﾏｽﾀ 印刷", "'単位 "},
    {MasterListType::Customers, "提出先ﾏｽﾀ 印刷", "'提出先 "},
    {MasterListType::CompoundFormulas, "複合単価式ﾏｽﾀ 印刷", "'複合単価式 "},
    {MasterListType::CalcFormulas, "計算式ﾏｽﾀ 印刷", "'計算式 "},
    {MasterListType::ConditionNames, "条件名ﾏｽﾀ 印刷", "'条件名 "},
    {MasterListType::ItemKinds, "品種ﾏｽﾀ 印刷", "'品種 "},
    {MasterListType::PrintHeaders, "明細印刷ﾍｯﾀﾞﾌｧｲﾙ 印刷", "'明細印刷ﾍｯﾀﾞ "},
    {MasterListType::SetItems, "ｾｯﾄ品番ﾏｽﾀ 印刷", "'ｾｯﾄ品番 "},
    {MasterListType::Suppliers, "発注先ﾏｽﾀ 印刷", "'発注先 "},
    {MasterListType::OwnCompanies, "自社名ﾏｽﾀ 印刷", "'自社名 "},
    {MasterListType::Classifications, "分類ﾏｽﾀ 印刷", "'分類 "},
    {MasterListType::Groups, "ｸﾞﾙｰﾌﾟ名ﾏｽﾀ 印刷", "'ｸﾞﾙｰﾌﾟ名 "},
};

const ListTexts& textsOf(MasterListType type)
{
    for (const ListTexts& texts : kListTexts)
        if (texts.type == type)
            return texts;
    // A type with no entry falls back to the first entry's texts.
    return kListTexts[0];
}

/// Customers and item kinds choose between the A4 and the B4 list and print one column.
bool choosesPaperKind(MasterListType type)
{
    return type == MasterListType::Customers || type == MasterListType::ItemKinds;
}

} // namespace

QString MasterListPrintDialog::captionOf(MasterListType type)
{
    return QString::fromUtf8(textsOf(type).caption);
}

QString MasterListPrintDialog::jobTitleOf(MasterListType type)
{
    return QString::fromUtf8(textsOf(type).jobWord) + QStringLiteral("ﾏｽﾀﾘｽﾄ'");
}

// The job title without the quotes it carries for the printer's queue: "単位 ﾏｽﾀﾘｽﾄ".
QString MasterListPrintDialog::fileNameOf(MasterListType type)
{
    return jobTitleOf(type).remove(u'\'').trimmed();
}

int MasterListPrintDialog::rangeLengthOf(MasterListType type)
{
    // The maximum number of digits each range box accepts, handed to DigitKeyFilter in buildRange;
    // any type not listed takes 3.
    switch (type) {
    case MasterListType::Units:
    case MasterListType::PrintHeaders:
        return 2;
    case MasterListType::Customers:
    case MasterListType::CompoundFormulas:
    case MasterListType::CalcFormulas:
    case MasterListType::ConditionNames:
    case MasterListType::ItemKinds:
        return 4;
    case MasterListType::SetItems:
        return 5;
    default:
        return 3;
    }
}

MasterListPrintDialog::MasterListPrintDialog(documents::DataModule& dataModule,
    controls::ProgramPrinter& printer, MasterListType type, QWidget* owner)
    : QDialog(owner)
    , module_(dataModule)
    , printer_(printer)
    , type_(type)
{
    buildForm();
    controls::CentredOnScreen::install(*this);
}

// The controls are made in the order Tab visits them, the range first: the dialog opens in
// its first range box.
void MasterListPrintDialog::buildForm()
{
    const controls::FormBuilder form(this, "FrmPg3", captionOf(type_));
    QGroupBox* range = buildRange();
    QGroupBox* columns = buildColumns();
    // The name label and the paper combo are kept so BtnSetClick can refill the papers after a
    // printer change and BtnPreClick can read the chosen paper.
    const PrinterBox printer = makePrinterBox(*this, "GroupBox3", printer_);
    printerName_ = printer.name;
    paperCombo_ = printer.papers;
    QGroupBox* paperKind = buildPaperKind();
    QPushButton* print = form.defaultButton("BtnPrt", QStringLiteral("印刷(&P)"));
    // The print button takes the same path as preview, with preview set to false.
    form.onClicked(print, [this] { BtnPreClick(false); });
    QPushButton* cancel = form.cancelButton("Button2");
    QPushButton* preview
        = form.button("BtnPre", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&W)"), [this] { BtnPreClick(true); });
    QPushButton* setup
        = form.button("BtnSet", QStringLiteral("ﾌﾟﾘﾝﾀの設定..."), [this] { BtnSetClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({range, columns}));
    layout->addWidget(printer.box);
    layout->addWidget(paperKind);
    layout->addLayout(form.row({controls::stretch, print, cancel, preview, setup}));
    // Exactly one of the column box and the paper-kind group is shown; the paper-kind group is
    // also disabled whenever it is hidden.
    columnBox_->setVisible(!choosesPaperKind(type_));
    paperKind_->setVisible(choosesPaperKind(type_));
    paperKind_->setEnabled(choosesPaperKind(type_));
}

QGroupBox* MasterListPrintDialog::buildRange()
{
    const controls::FormBuilder form(this);
    auto* box = form.make<QGroupBox>("GroupBox1",
        type_ == MasterListType::CalcFormulas ? QStringLiteral("範囲指定（品種）")
                                              : QStringLiteral("範囲指定"));
    from_ = form.make<QLineEdit>("Edit1");
    to_ = form.make<QLineEdit>("Edit2");
    // Both boxes take the same digit limit, the one set by the list type.
    for (QLineEdit* edit : {from_, to_})
        controls::DigitKeyFilter::install(*edit, rangeLengthOf(type_));
    box->setLayout(form.row({from_, form.label("Label1", QStringLiteral("～")), to_}));
    return box;
}

QGroupBox* MasterListPrintDialog::buildColumns()
{
    const controls::FormBuilder form(this);
    columnBox_ = form.make<QGroupBox>("GroupBox2", QStringLiteral("カラム"));
    columns_ = form.make<QSpinBox>("Edit3");
    // The range 1 to 9 matches the column range documented for MasterListGeometry::of, and the
    // dialog starts at one column.
    columns_->setRange(1, 9);
    columns_->setValue(1);
    columnBox_->setLayout(form.row({columns_}));
    return columnBox_;
}

QGroupBox* MasterListPrintDialog::buildPaperKind()
{
    const controls::FormBuilder form(this);
    paperKind_ = form.make<QGroupBox>("RgPaper1", QStringLiteral("帳票の種類"));
    auto* a4 = form.make<QRadioButton>(
        "RgPaper1A4", QStringLiteral("A4　　 （よく使う項目だけを印刷します）"));
    b4_ = form.make<QRadioButton>("RgPaper1B4", QStringLiteral("B4横　（全ての項目を印刷します）"));
    // A4 is checked at the start, so request.b4 stays false unless the user picks B4.
    a4->setChecked(true);
    paperKind_->setLayout(form.column({a4, b4_}));
    return paperKind_;
}

// ﾌﾟﾘﾝﾀの設定: a printer chosen shows with its papers.
void MasterListPrintDialog::BtnSetClick()
{
    setUpPrinter(*this, printer_,
        [this] { fillPaperList(*printerName_, *paperCombo_, printer_); });
}

void MasterListPrintDialog::BtnPreClick(bool preview)
{
    MasterListRequest request;
    request.type = type_;
    // When readCodeRange returns false, the click does nothing more and the dialog stays open.
    if (!readCodeRange(*from_, *to_, request.fromCode, request.toCode))
        return;
    // Only the visible control is read: paper-kind lists always print one column, and every other
    // list uses the spin box and never B4.
    request.b4 = choosesPaperKind(type_) && b4_->isChecked();
    request.job.columns = choosesPaperKind(type_) ? 1 : columns_->value();
    request.job.preview = preview;
    request.job.title = jobTitleOf(type_);
    request.job.paper = chosenPaper(*paperCombo_, printer_.name());
    // A true result means the preview asked for a print, so the request is rebuilt from the
    // current controls and sent to the printer.
    if (runList(preview, request))
        BtnPreClick(false);
}

// Runs the list once; true when the preview's print button asks for the print.
bool MasterListPrintDialog::runList(bool preview, MasterListRequest request)
{
    // Pairs the quoted job title with the quote-free file name.
    const ListRunTitles titles{request.job.title, fileNameOf(type_)};
    // The record count is taken from the request before the run. The lambda changes runList's own
    // copy of the request, which is passed by value, so the caller's request stays as it was.
    return runFromDialog(*this, preview, printer_, titles, masterListRecordCount(module_, request),
        [&](std::unique_ptr<print::PageSink> sink, const controls::PrinterChoice& pages,
            ReportProgress& progress) {
            // The page range chosen through runFromDialog is copied into the job just before
            // runMasterList starts.
            request.job.firstPage = pages.fromPage;
            request.job.lastPage = pages.toPage;
            return runMasterList(module_, request, std::move(sink), &progress);
        });
}

} // namespace rova::reports
