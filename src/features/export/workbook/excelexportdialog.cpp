/*
 * The estimate's workbook export dialog: groups of controls that map one to one onto
 * ExcelExportOptions. The constructor builds the form, loads the options saved in the work folder
 * and shows them. showOptions and options() copy values between the controls and the options.
 * confirm asks for a file name, saves the chosen options and runs exportEstimateWorkbook before
 * closing.
 */
#include "features/export/workbook/excelexportdialog.h"

#include "controls/formbuilder.h"
#include "documents/datamodule.h"
#include "features/export/workbook/estimateworkbookexport.h"
#include "features/export/workbook/workbooklayout.h"
#include "model/schema/tablenames.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/bytelimit.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::exports {

namespace {

QString workFolder(documents::DataModule& module)
{
    return module.AliasPath(QString::fromLatin1(model::schema::kWorkAlias));
}

QGroupBox* group(const controls::FormBuilder& form, const char* name, const QString& title)
{
    auto* box = form.make<QGroupBox>(name, title);
    return box;
}

} // namespace

ExcelExportDialog::ExcelExportDialog(
    documents::DataModule& module, WorkbookExportEstimate estimate, QWidget* parent)
    : QDialog(parent)
    , module_(module)
    , estimate_(std::move(estimate))
{
    buildForm();
    ExcelExportOptions loaded;
    // A failed load is reported, and the dialog still opens with default-constructed options.
    try {
        loaded = loadExcelExportOptions(workFolder(module_));
    } catch (const std::exception& error) {
        ui::Messages::error(QString::fromUtf8(error.what()));
    }
    // This must come after buildForm, since it writes into the controls buildForm creates; it also
    // sets which title controls are enabled.
    showOptions(loaded);
}

void ExcelExportDialog::buildForm()
{
    const controls::FormBuilder form(this, "FrExpExl", QStringLiteral("エクセルファイル出力"));
    // OK runs confirm, which calls accept only after the export has returned.
    const auto buttons = form.okCancel("BtOk", "BtCancel", [this] { confirm(); });
    auto* left = new QVBoxLayout;
    left->addWidget(makeOutputGroup());
    left->addWidget(makeOptionsGroup());
    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(buttons.ok);
    buttonColumn->addWidget(buttons.cancel);
    buttonColumn->addStretch(1);
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    // The title group takes the upper row's stretch; the sentence and row-text groups span the
    // full width below.
    upper->addWidget(makeTitleGroup(), 1);
    upper->addLayout(buttonColumn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(makeSentencesGroup());
    layout->addWidget(makeRowTextsGroup());
}

QWidget* ExcelExportDialog::makeOutputGroup()
{
    const controls::FormBuilder form(this);
    QGroupBox* box = group(form, "GroupBox1", QStringLiteral("出力設定"));
    const controls::FormBuilder inside = form.inside(box);
    QStringList papers;
    for (const char* name : workbookPaperNames())
        papers << QString::fromUtf8(name);
    // The combo's index is the paper number: its items follow workbookPaperNames in order, and
    // showOptions and options() pass the index and options.paper through unchanged.
    paper_ = inside.comboBox("CbPaper", papers);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(inside.label("Label2", QStringLiteral("種類")));
    layout->addWidget(paper_, 1);
    return box;
}

QWidget* ExcelExportDialog::makeOptionsGroup()
{
    const controls::FormBuilder form(this);
    QGroupBox* box = group(form, "GroupBox2", QStringLiteral("オプション"));
    const controls::FormBuilder inside = form.inside(box);
    borders_ = inside.make<QCheckBox>("CbKeisen", QStringLiteral("罫線を付ける"));
    pageBreaks_ = inside.make<QCheckBox>("CbPageBreak", QStringLiteral("改ページ"));
    sheets_ = inside.make<QCheckBox>("CbSheet", QStringLiteral("工事項目をシート別に出力"));
    lumpSum_ = inside.make<QCheckBox>(
        "CbSiki", QStringLiteral("数量、単位が「１式」の時単価を空白に"));
    speed_ = inside.make<QCheckBox>("CbSpeed1", QStringLiteral("処理速度優先"));
    auto* layout = new QVBoxLayout(box);
    for (QCheckBox* check : {borders_, pageBreaks_, sheets_, lumpSum_, speed_})
        layout->addWidget(check);
    return box;
}

QWidget* ExcelExportDialog::makeTitleGroup()
{
    const controls::FormBuilder form(this);
    QGroupBox* box = group(form, "GroupBox3", QStringLiteral("表題設定（２ページ以降）"));
    const controls::FormBuilder inside = form.inside(box);
    titleMode_ = inside.comboBox("CbHyodai",
        {QStringLiteral("表題文字入力"), QStringLiteral("１ページと同じ"), QStringLiteral("明細設定")});
    titleLabel_ = inside.label("LbHyodai", QStringLiteral("表題文字"));
    title_ = makeEdit("EdHyodai", 12);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(titleMode_);
    layout->addWidget(titleLabel_);
    layout->addWidget(title_);
    layout->addStretch(1);
    // Connected only after the combo is filled, so filling it never calls titleModeChanged.
    connect(titleMode_, &QComboBox::currentIndexChanged, this, [this] { titleModeChanged(); });
    return box;
}

QWidget* ExcelExportDialog::makeSentencesGroup()
{
    const controls::FormBuilder form(this);
    QGroupBox* box = group(form, "GroupBox4", QStringLiteral("見積文字設定"));
    const controls::FormBuilder inside = form.inside(box);
    auto* layout = new QVBoxLayout(box);
    const char* names[] = {"EdMMoji1", "EdMMoji2", "EdMMoji3"};
    // The labels Label5 to Label7 and the texts "1." to "3." follow from i; each sentence edit
    // accepts up to 64 bytes.
    for (int i = 0; i < 3; ++i) {
        sentences_[i] = makeEdit(names[i], 64);
        layout->addLayout(inside.row({inside.label(QStringLiteral("Label%1").arg(i + 5),
                                          QStringLiteral("%1.").arg(i + 1)),
            sentences_[i]}));
    }
    return box;
}

QWidget* ExcelExportDialog::makeRowTextsGroup()
{
    const controls::FormBuilder form(this);
    QGroupBox* box = group(form, "GroupBox10", QStringLiteral("次葉、前葉、合計欄の文字設定"));
    const controls::FormBuilder inside = form.inside(box);
    carryForward_ = makeEdit("EdJiyo", 30);
    total_ = makeEdit("EdKei", 30);
    broughtForward_ = makeEdit("EdZenyo", 30);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(inside.row({inside.label("Label8", QStringLiteral("次葉文字")), carryForward_,
        inside.label("Label9", QStringLiteral("合計文字")), total_}));
    layout->addLayout(inside.row({inside.label("Label10", QStringLiteral("前葉文字")),
        broughtForward_}));
    layout->addWidget(
        inside.label("Label11", QStringLiteral("（空白の場合は前葉欄は使用しません。）")));
    return box;
}

// Typing stops at `maxBytes` bytes of the Japanese code page; a text set from the options
// file is shown and kept whole.
QLineEdit* ExcelExportDialog::makeEdit(const char* name, int maxBytes)
{
    const controls::FormBuilder form(this);
    QLineEdit* edit = form.make<QLineEdit>(name);
    ui::ByteLimit::install(*edit, maxBytes);
    return edit;
}

void ExcelExportDialog::showOptions(const ExcelExportOptions& o)
{
    paper_->setCurrentIndex(o.paper);
    borders_->setChecked(o.borders);
    pageBreaks_->setChecked(o.pageBreaks);
    sheets_->setChecked(o.sheetPerWorkItem);
    lumpSum_->setChecked(o.blankLumpSumPrice);
    speed_->setChecked(o.speedFirst);
    titleMode_->setCurrentIndex(o.titleMode);
    title_->setText(o.title);
    sentences_[0]->setText(o.sentence1);
    sentences_[1]->setText(o.sentence2);
    sentences_[2]->setText(o.sentence3);
    carryForward_->setText(o.carryForwardText);
    total_->setText(o.totalText);
    broughtForward_->setText(o.broughtForwardText);
    // Called directly, because setCurrentIndex emits no signal when the index is unchanged and the
    // enabled state would then stay stale.
    titleModeChanged();
}

ExcelExportOptions ExcelExportDialog::options() const
{
    ExcelExportOptions o;
    o.paper = paper_->currentIndex();
    o.borders = borders_->isChecked();
    o.pageBreaks = pageBreaks_->isChecked();
    o.sheetPerWorkItem = sheets_->isChecked();
    o.blankLumpSumPrice = lumpSum_->isChecked();
    o.speedFirst = speed_->isChecked();
    o.titleMode = titleMode_->currentIndex();
    o.title = title_->text();
    o.sentence1 = sentences_[0]->text();
    o.sentence2 = sentences_[1]->text();
    o.sentence3 = sentences_[2]->text();
    o.carryForwardText = carryForward_->text();
    o.totalText = total_->text();
    o.broughtForwardText = broughtForward_->text();
    return o;
}

void ExcelExportDialog::titleModeChanged()
{
    // Only the first mode uses the typed title. The other two disable the edit but keep its text,
    // which options() still returns and which is saved.
    const bool typed = titleMode_->currentIndex() == 0;
    title_->setEnabled(typed);
    titleLabel_->setEnabled(typed);
}

// BtOkClick: the workbook's name, the options, the workbook.
void ExcelExportDialog::confirm()
{
    // The suggested name is the estimate's caption plus .xlsx in the current folder. A cancelled
    // dialog gives an empty name, and nothing is saved or written.
    const QString fileName
        = ui::CommonDialogs::saveFileName(this, QStringLiteral("名前を付けて保存"),
            QDir::current().filePath(estimate_.caption + QStringLiteral(".xlsx")),
            QStringLiteral("ｴｸｾﾙﾌｧｲﾙ (*.xlsx)"));
    if (fileName.isEmpty())
        return;
    const ExcelExportOptions chosen = options();
    // The options are saved before the export, so they are kept even if exportEstimateWorkbook
    // throws.
    saveExcelExportOptions(workFolder(module_), chosen);
    {
        // The busy cursor lasts only for this block. If the export throws, confirm leaves before
        // accept, and the dialog stays open.
        const ui::BusyCursor busy;
        exportEstimateWorkbook(module_, estimate_.key, chosen, fileName);
    }
    accept();
}

void showExcelExportDialog(
    documents::DataModule& module, const WorkbookExportEstimate& estimate, QWidget* owner)
{
    // The dialog lives on the stack and runs modally; it exists only for the length of this call.
    ExcelExportDialog dialog(module, estimate, owner);
    ui::ModalRunner::run(dialog);
}

} // namespace rova::exports
