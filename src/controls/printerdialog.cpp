/*
 * Shows the print dialog for choosing a printer, a page range and a copy count, and hands the
 * result back as a PrinterChoice. showFor builds the dialog from a choice, runs it through the
 * modal runner and copies choice() back only when the dialog is accepted. OK goes through confirm,
 * which checks the range before accepting. showEvent places the dialog at a fixed offset from its
 * screen's centre once it is shown.
 */
#include "controls/printerdialog.h"

#include "controls/formbuilder.h"
#include "platform/os/printers.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rova::controls {

namespace {

// Upper end of both page spin boxes; their lower end is 0.
constexpr int kLastPage = 9999;
/// The dialog's top-left corner lies this far left of and above the screen's centre.
constexpr QPoint kFromCentre{259, 268};

QSpinBox* spin(const FormBuilder& form, const char* name, int low, int high, int value)
{
    auto* box = form.make<QSpinBox>(name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

PrinterDialog::PrinterDialog(const PrinterChoice& choice, QWidget* owner)
    : QDialog(owner)
{
    const FormBuilder form(this, "PrtDlg1", QStringLiteral("印刷"));
    printer_ = form.comboBox("CbPrinter", os::printerNames());
    // findText gives -1 for a printer that is not in the list, and max turns that into the first
    // entry.
    printer_->setCurrentIndex(std::max(0, printer_->findText(choice.printer)));
    from_ = spin(form, "EdFromPage", 0, kLastPage, choice.fromPage);
    to_ = spin(form, "EdToPage", 0, kLastPage, choice.toPage);
    // A stored copy count below 1 is shown as 1, the box's minimum.
    copies_ = spin(form, "EdCopies", 1, 999, std::max(1, choice.copies));
    const auto buttons = form.okCancel("BtOK", "BtCancel", [this] { confirm(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.fields({{QStringLiteral("ﾌﾟﾘﾝﾀ名"), printer_},
        {QStringLiteral("ﾍﾟｰｼﾞ"),
            form.row({from_, QStringLiteral("～"), to_, stretch})},
        {QStringLiteral("部数"), form.row({copies_, stretch})}}));
    layout->addLayout(form.row({stretch, buttons.ok, buttons.cancel}));
}

// A range that ends before it begins holds no page: it is refused here, where it was typed.
void PrinterDialog::confirm()
{
    const int from = from_->value();
    const int to = to_->value();
    // A 0 at either end leaves that end open, so only two non-zero ends are compared: 5 to 3 is
    // refused, while 5 to 0 passes.
    if (from > 0 && to > 0 && from > to) {
        ui::Messages::warning(QStringLiteral("ﾍﾟｰｼﾞの範囲が正しくありません (%1～%2)。\r\n"
                                             "終了ﾍﾟｰｼﾞには開始ﾍﾟｰｼﾞ以上の番号を入力してください。")
                                  .arg(from)
                                  .arg(to));
        // Focus moves to the end page with its text selected, ready to be retyped.
        to_->setFocus();
        to_->selectAll();
        return;
    }
    accept();
}

PrinterChoice PrinterDialog::choice() const
{
    return {printer_->currentText(), from_->value(), to_->value(), copies_->value()};
}

void PrinterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        // The position is computed on show, when the dialog's screen is known. On a 1920x1080
        // screen at the origin, the top-left lands at (960-259, 540-268) = (701, 272).
        move(area.topLeft() + QPoint(area.width() / 2, area.height() / 2) - kFromCentre);
    }
}

bool PrinterDialog::showFor(QWidget* owner, PrinterChoice& choice)
{
    PrinterDialog dialog(choice, owner);
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    // choice is written only on accept; a cancelled dialog leaves the caller's choice unchanged.
    choice = dialog.choice();
    return true;
}

} // namespace rova::controls
