// The estimate print dialog: its form, the slots and the options.

#include "features/reports/estimate/estimateprintdialog.h"

#include "controls/formbuilder.h"
#include "controls/named.h"
#include "controls/programprinter.h"
#include "documents/datamodule.h"
#include "features/reports/estimate/reportslotselectdialog.h"
#include "features/reports/form/printerchoice.h"
#include "features/reports/form/reportfolder.h"
#include "model/schema/fieldnames.h"
#include "platform/db/table.h"
#include "platform/ui/beep.h"
#include "platform/ui/commondialogs.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/toolongtext.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

namespace rova::reports {

namespace {

// Maps the report-kind character to the window title; '1' and any kind not listed take the
// estimate title.
QString captionOfKind(char kind)
{
    switch (kind) {
    case '2':
        return QStringLiteral("材料集計表 印刷");
    case '3':
        return QStringLiteral("原価明細表 印刷");
    case '5':
        return QStringLiteral("発注書 印刷");
    default:
        return QStringLiteral("見積書 印刷");
    }
}

// Slots are counted from 0 but shown from 1: slot 0 named A shows as "1 A", and an unnamed slot
// shows its number alone.
QString slotItemText(int slot, const QString& name)
{
    const QString number = QString::number(slot + 1);
    return name.isEmpty() ? number : number + u' ' + name;
}

} // namespace

EstimatePrintDialog::EstimatePrintDialog(documents::DataModule& dataModule,
    controls::ProgramPrinter& printer, PrintDialogEstimate estimate, char reportKind,
    QWidget* parent)
    : QDialog(parent)
    , module_(dataModule)
    , estimate_(std::move(estimate))
    , kind_(reportKind)
    , printer_(printer)
    , reportFolder_(reportFolder(dataModule))
{
    // The form is built first, since filling the slots fills the list widget it creates.
    buildForm();
    // Each slot's report name and stored flag come from the estimate header's fPPat and fPPatS
    // fields, numbered from 1.
    std::array<QString, 10> names;
    for (int n = 1; n <= kReportSlotCount; ++n) {
        names[std::size_t(n - 1)]
            = estimate_.header->field(fld::numbered(fld::fPPat, n)).asString().trimmed();
        stored_[std::size_t(n - 1)]
            = estimate_.header->field(fld::numbered(fld::fPPatS, n)).asBoolean();
    }
    fillSlots(names);
    FillPaperList();
}

void showEstimatePrintDialog(documents::DataModule& dataModule, controls::ProgramPrinter& printer,
    const PrintDialogEstimate& estimate, char reportKind, QWidget* owner)
{
    // The local struct's destructor restores the current folder however the function is left. The
    // struct is declared before the dialog, so this happens after the dialog is destroyed.
    const QString folder = QDir::currentPath();
    struct FolderRestored {
        QString folder;
        ~FolderRestored() { QDir::setCurrent(folder); }
    } restored{folder};
    EstimatePrintDialog dialog(dataModule, printer, estimate, reportKind, owner);
    ui::ModalRunner::run(dialog);
}

void EstimatePrintDialog::buildForm()
{
    const controls::FormBuilder form(this, "FrmPg1", QStringLiteral("印刷"));
    slotList_ = form.make<QListWidget>("ListBox1");
    paperLabel_ = form.label("LbKami", QString());
    kindLabel_ = form.label("LbKind", QString());
    printerName_ = form.label("LPrtName", QString());
    paperCombo_ = form.comboBox("cPName", {});
    followPaperChoice(*paperCombo_, printer_);
    register_ = form.button("Button6", QStringLiteral("登録..."), [this] { Button6Click(); });
    delete_ = form.button("BtnDel", QStringLiteral("削除"), [this] { BtnDelClick(); });
    QPushButton* defaults
        = form.button("BtInit", QStringLiteral("初期値読込"), [this] { BtInitClick(); });
    QPushButton* stored = form.button("Button2",
        QStringLiteral("見積書に保存するﾚﾎﾟｰﾄﾌｧｲﾙを選択..."), [this] { Button2Click(); });
    QPushButton* printerSetup = form.button(
        "Button1", QStringLiteral("ﾌﾟﾘﾝﾀの設定(&T)..."), [this] { Button1Click(); });
    // Print and preview share one handler; its flag is true for preview.
    print_ = form.button("BtnPrt", QStringLiteral("印刷(&P)"), [this] { BtnPreClick(false); });
    preview_ = form.button("BtnPre", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&W)"), [this] { BtnPreClick(true); });
    QPushButton* ok = form.defaultButton("BtnOk", QStringLiteral("OK"));
    // OK is wired after it is created, to BtnOkClick, which writes the slots back to the header.
    form.onClicked(ok, [this] { BtnOkClick(); });
    QPushButton* cancel = form.cancelButton("BtnCan");
    // The slot chosen is the one selected: the list's current row alone (which taking the
    // focus sets to the first slot) chooses none.
    connect(slotList_, &QListWidget::itemSelectionChanged, this, [this] { ListBox1Click(); });

    auto* slotsColumn = new QVBoxLayout;
    slotsColumn->addWidget(form.label("Label1", QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ")));
    slotsColumn->addWidget(slotList_);
    slotsColumn->addLayout(form.row({form.label("Label2", QStringLiteral("種類:")), kindLabel_,
        form.label("Label3", QStringLiteral("用紙:")), paperLabel_}));
    slotsColumn->addLayout(form.row({register_, delete_, defaults}));
    slotsColumn->addWidget(stored);
    auto* printer = new QGroupBox(QStringLiteral("ﾌﾟﾘﾝﾀ"), this);
    auto* printerRows = new QVBoxLayout(printer);
    printerRows->addWidget(printerName_);
    printerRows->addWidget(paperCombo_);
    printerRows->addWidget(printerSetup);
    auto* optionsColumn = new QVBoxLayout;
    optionsColumn->addWidget(printer);
    optionsColumn->addWidget(buildOptions());
    optionsColumn->addWidget(buildNegativeColour());
    optionsColumn->addWidget(buildWorkItemChoice());
    optionsColumn->addWidget(buildLabourChoice());
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {print_, preview_, ok, cancel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The slot column and the options column share the width 2 to 3; the button column takes no
    // stretch.
    layout->addLayout(slotsColumn, 2);
    layout->addLayout(optionsColumn, 3);
    layout->addLayout(buttons);
}

QGroupBox* EstimatePrintDialog::buildOptions()
{
    const controls::FormBuilder form(this);
    auto* box = new QGroupBox(QStringLiteral("ｵﾌﾟｼｮﾝ"), this);
    fitToPaper_
        = form.make<QCheckBox>("cbDefault", QStringLiteral("ﾌﾟﾘﾝﾀの用紙設定に合わせて印刷する"));
    imageOutput_ = form.make<QCheckBox>("cbOut", QStringLiteral("ｲﾒｰｼﾞﾌｧｲﾙに出力"));
    noSubmissionDate_ = form.make<QCheckBox>("CbDate", QStringLiteral("提出日を印刷しない"));
    groupNames_ = form.make<QCheckBox>("CbGroup", QStringLiteral("品名をグルーピングする"));
    // The design-resolution switch makes its own check box here, and ListBox1Click offers or
    // withdraws it.
    designResolution_ = std::make_unique<DesignResolutionSwitch>(form);
    connect(imageOutput_, &QCheckBox::toggled, this, [this] { cbOutClick(); });
    auto* rows = new QVBoxLayout(box);
    for (QCheckBox* option :
        {fitToPaper_, imageOutput_, noSubmissionDate_, groupNames_, designResolution_->box()})
        rows->addWidget(option);
    return box;
}

QGroupBox* EstimatePrintDialog::buildNegativeColour()
{
    const controls::FormBuilder form(this);
    auto* box = new QGroupBox(QStringLiteral("明細ﾏｲﾅｽ数値の色"), this);
    negativeColoured_ = form.make<QCheckBox>("CbFu1", QStringLiteral("指定の色で印刷"));
    wholeRow_ = form.make<QRadioButton>("RbFu1", QStringLiteral("行全体"));
    valuesOnly_ = form.make<QRadioButton>("RbFu2", QStringLiteral("数値のみ"));
    // Values only is the default way of colouring.
    valuesOnly_->setChecked(true);
    colourSwatch_ = form.button("shFu1", QString(), [this] { shFu1Click(); });
    colourSwatch_->setFixedSize(24, 16);
    colourSwatch_->setStyleSheet(QStringLiteral("background: %1").arg(negativeColour_.name()));
    connect(negativeColoured_, &QCheckBox::toggled, this, [this] { CbFu1Click(); });
    // Run once so the two radio buttons start in the state of the check box.
    CbFu1Click();
    auto* row = new QHBoxLayout(box);
    for (QWidget* control :
        std::initializer_list<QWidget*>{negativeColoured_, wholeRow_, valuesOnly_, colourSwatch_})
        row->addWidget(control);
    return box;
}

QGroupBox* EstimatePrintDialog::buildWorkItemChoice()
{
    const controls::FormBuilder form(this);
    workItemChoice_
        = controls::named(new QGroupBox(QStringLiteral("工事項目内訳の印刷"), this), "RgKou");
    auto* ownSetting = form.make<QRadioButton>("RgKou0", QStringLiteral("見積書の設定を使用する"));
    allWorkItems_ = form.make<QRadioButton>("RgKou1", QStringLiteral("全ての工事項目を印刷する"));
    // The header's own setting is the default choice.
    ownSetting->setChecked(true);
    auto* rows = new QVBoxLayout(workItemChoice_);
    rows->addWidget(ownSetting);
    rows->addWidget(allWorkItems_);
    return workItemChoice_;
}

// Shown for the cost details only.
QGroupBox* EstimatePrintDialog::buildLabourChoice()
{
    const controls::FormBuilder form(this);
    labourChoice_
        = controls::named(new QGroupBox(QStringLiteral("工事項目の歩掛合計"), this), "RbBukake1");
    auto* without
        = form.make<QRadioButton>("RbBukake10", QStringLiteral("複合単価行の歩掛を含まない"));
    labourWithCompound_
        = form.make<QRadioButton>("RbBukake11", QStringLiteral("複合単価行の歩掛を含む"));
    without->setChecked(true);
    auto* rows = new QVBoxLayout(labourChoice_);
    rows->addWidget(without);
    rows->addWidget(labourWithCompound_);
    labourChoice_->setVisible(kind_ == '3');
    return labourChoice_;
}

void EstimatePrintDialog::fillSlots(const std::array<QString, 10>& names)
{
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i].name = names[i];
    // Names go in before ScanReportFiles, which is given the slots together with the report folder
    // and the dialog's kind.
    ScanReportFiles(slots_, reportFolder_, kind_);
    showSlots();
}

// Slots that cannot print for this dialog show grey.
void EstimatePrintDialog::showSlots()
{
    // Signals are blocked so that rebuilding the list does not run ListBox1Click. The selected row
    // is read before the list is cleared and made current again afterwards; with no selection it
    // is -1, and no row is current.
    const QSignalBlocker quiet(slotList_);
    const int selected = selectedSlot();
    slotList_->clear();
    for (int slot = 0; slot < kReportSlotCount; ++slot) {
        const ReportSlot& s = slots_[std::size_t(slot)];
        // Each item is created with the list as its parent, so the list owns it and deletes it on
        // clear.
        auto* item = new QListWidgetItem(slotItemText(slot, s.name), slotList_);
        if (!printable(s, kind_))
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    slotList_->setCurrentRow(selected);
}

void EstimatePrintDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only for shows the program makes, not spontaneous ones from the window system.
    // It also does not run while printer setup shows the dialog again, so the chosen slot is kept
    // then.
    if (!event->spontaneous() && !settingUpPrinter_)
        FormShow();
}

void EstimatePrintDialog::FormShow()
{
    setWindowTitle(captionOfKind(kind_));
    // When lastSlotField gives a field, the slot named in that header field is made current;
    // otherwise the current row stays.
    if (const char* field = lastSlotField(kind_)) {
        const QSignalBlocker quiet(slotList_);
        slotList_->setCurrentRow(slotOfText(estimate_.header->field(field).asString()));
    }
    ScanReportFiles(slots_, reportFolder_, kind_);
    showSlots();
    // The work-item choice applies to kind '1' only.
    workItemChoice_->setEnabled(kind_ == '1');
    // Called directly, since the list's signals were blocked while it was rebuilt.
    ListBox1Click();
}

int EstimatePrintDialog::selectedSlot() const
{
    // The selected item counts, not the current row, so a list with focus but no selection gives
    // -1.
    const QList<QListWidgetItem*> selected = slotList_->selectedItems();
    return selected.isEmpty() ? -1 : slotList_->row(selected.front());
}

bool EstimatePrintDialog::runnable() const
{
    const int slot = selectedSlot();
    if (slot < 0 || !printable(slots_[std::size_t(slot)], kind_))
        return false;
    if (kind_ != '2' && kind_ != '5')
        return true;
    // Kinds '2' and '5' also need the material-totals callback to be set and its grid to have
    // rows.
    return estimate_.materialTotals && estimate_.materialTotals().grid.rowCount() > 0;
}

void EstimatePrintDialog::ListBox1Click()
{
    // Updates the run buttons, delete and register, the slot's paper and kind when its file was
    // found, and the resolution switch.
    const int slot = selectedSlot();
    updateRunButtons();
    // Delete needs a selected slot with a name; register needs only a selected slot.
    delete_->setEnabled(slot >= 0 && !slots_[std::size_t(std::max(slot, 0))].name.isEmpty());
    register_->setEnabled(slot >= 0);
    const ReportSlot* s = slot >= 0 ? &slots_[std::size_t(slot)] : nullptr;
    const bool found = s && s->found;
    paperLabel_->setText(found ? s->paper : QString());
    kindLabel_->setText(found ? reportKindName(s->kind) : QString());
    // runnable() is true only with a selected slot, so s is not null when dpiSwitch is read.
    designResolution_->offer(runnable() && s->dpiSwitch);
}

void EstimatePrintDialog::updateRunButtons()
{
    print_->setEnabled(runnable());
    // Preview is off while image output is checked.
    preview_->setEnabled(runnable() && !imageOutput_->isChecked());
}

void EstimatePrintDialog::Button6Click()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    const QString file
        = ui::CommonDialogs::openFileName(this, QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙを選択"), reportFolder_,
            QStringLiteral("ﾛｳﾞｧ 6 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5);;ﾛｳﾞｧ 5 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp4);;"
                           "ﾛｳﾞｧ 4 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp2);;ﾛｳﾞｧ 1-3 ﾚﾎﾟｰﾄﾌｧｲﾙ (*.vrp);;"
                           "ﾛｳﾞｧ ﾚﾎﾟｰﾄﾌｧｲﾙ (*.rp5 *.rp4 *.rp2 *.vrp)"));
    if (file.isEmpty())
        return;
    const QString fileName = QFileInfo(file).fileName();
    // Drops the last four characters, the dot and extension of the filter's file types: abc.rp5
    // gives abc.
    const QString name = fileName.left(fileName.size() - 4);
    // The limit is the size of the header field the name will be stored in.
    const int nameBytes = estimate_.header->field(fld::numbered(fld::fPPat, slot + 1)).size();
    if (ui::refusedAsTooLong(name, nameBytes, QStringLiteral("ﾚﾎﾟｰﾄﾌｧｲﾙ名（拡張子を除く）")))
        return;
    // A name already in any slot, the selected one included, is refused, and the slot keeps its
    // name.
    for (const ReportSlot& s : slots_)
        if (s.name == name) {
            ui::Messages::error(
                QStringLiteral("\r\n") + name + QStringLiteral("は既に登録されています"),
                ui::BeepTone::Information);
            return;
        }
    slots_[std::size_t(slot)].name = name;
    ScanReportFiles(slots_, reportFolder_, kind_);
    showSlots();
    slotList_->setFocus();
    ListBox1Click();
}

void EstimatePrintDialog::BtnDelClick()
{
    const int slot = selectedSlot();
    if (slot < 0)
        return;
    // The slot returns to an empty ReportSlot, so its name is cleared.
    slots_[std::size_t(slot)] = ReportSlot{};
    showSlots();
    ListBox1Click();
}

void EstimatePrintDialog::BtInitClick()
{
    std::array<QString, 10> names;
    // The default names come from the settings table's numbered fPPat fields.
    const db::Table& settings = module_.TblDrv();
    for (int n = 1; n <= kReportSlotCount; ++n)
        names[std::size_t(n - 1)]
            = settings.field(fld::numbered(fld::fPPat, n)).asString().trimmed();
    {
        const QSignalBlocker quiet(slotList_);
        // The selection is cleared quietly, so after the refill no slot is selected and
        // ListBox1Click disables the run buttons.
        slotList_->setCurrentRow(-1);
        slotList_->clearSelection();
    }
    fillSlots(names);
    slotList_->setFocus();
    ListBox1Click();
}

void EstimatePrintDialog::Button2Click()
{
    QStringList items;
    for (int i = 0; i < slotList_->count(); ++i)
        items << slotList_->item(i)->text();
    // stored_ holds the flags that BtnOkClick writes to the header's fPPatS fields.
    ReportSlotSelectDialog::choose(items, stored_, this);
}

void EstimatePrintDialog::BtnOkClick()
{
    db::Table& header = *estimate_.header;
    // The slot names and stored flags reach the header only here, in one edit and post.
    header.edit();
    for (int n = 1; n <= kReportSlotCount; ++n) {
        header.field(fld::numbered(fld::fPPat, n)).setAsString(slots_[std::size_t(n - 1)].name);
        header.field(fld::numbered(fld::fPPatS, n)).setAsBoolean(stored_[std::size_t(n - 1)]);
    }
    header.post();
    accept();
}

void EstimatePrintDialog::cbOutClick()
{
    // With image output the print button reads as output. The run buttons are checked again
    // because preview depends on this box.
    print_->setText(
        imageOutput_->isChecked() ? QStringLiteral("出力(&P)") : QStringLiteral("印刷(&P)"));
    ListBox1Click();
}

void EstimatePrintDialog::CbFu1Click()
{
    // The colour-way buttons follow the check box; the colour swatch stays enabled.
    wholeRow_->setEnabled(negativeColoured_->isChecked());
    valuesOnly_->setEnabled(negativeColoured_->isChecked());
}

void EstimatePrintDialog::shFu1Click()
{
    const QColor chosen = ui::CommonDialogs::color(this, negativeColour_);
    // An invalid colour from the dialog leaves the current colour and swatch unchanged.
    if (!chosen.isValid())
        return;
    negativeColour_ = chosen;
    colourSwatch_->setStyleSheet(QStringLiteral("background: %1").arg(chosen.name()));
}

void EstimatePrintDialog::FillPaperList()
{
    fillPaperList(*printerName_, *paperCombo_, printer_);
}

// ﾌﾟﾘﾝﾀの設定(&T)...: the dialog shows again as it was, with the printer chosen and its papers.
void EstimatePrintDialog::Button1Click()
{
    // settingUpPrinter_ stays true until the function returns, so a show during printer setup
    // skips FormShow; the callback refills the paper list.
    const QScopedValueRollback quietShow(settingUpPrinter_, true);
    setUpPrinter(*this, printer_, [this] { FillPaperList(); });
}

} // namespace rova::reports
