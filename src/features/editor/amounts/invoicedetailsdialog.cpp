/*
 * Edits the previous invoice and this month's payment on the header row, and shows the totals
 * derived from them. The constructor snapshots both amounts and their display formats, switches
 * the formats to grouped whole numbers, and computes sales and tax once from the header's tax
 * fields. edit then calls InitPaymentMode to set the mode and bind the edits before running the
 * dialog modally. Typed entries, data-source changes and mode changes all end in
 * UpdateInvoiceTotals. done restores the formats and writes the mode on OK; on any other result it
 * puts the snapshotted amounts back.
 */
#include "features/editor/amounts/invoicedetailsdialog.h"
#include "model/schema/fieldnames.h"

#include "controls/choicegroup.h"
#include "controls/formbuilder.h"
#include "features/editor/amounts/amountdisplay.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/fielddatalink.h"
#include "platform/ui/messages.h"
#include "platform/ui/modalrunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// Grouped whole numbers, e.g. 1234567 shown as 1,234,567.
const QString AmountFormat = QStringLiteral("#,##0");

// Calls edit only when the row is not already being edited, so several field writes in one session
// share one edit.
void editRow(db::Table& table)
{
    if (!table.isEditing())
        table.edit();
}

} // namespace

InvoiceDetailsDialog::InvoiceDetailsDialog(
    db::Table& header, db::DataSource& source, std::function<bool()> hasPaymentLine, QWidget* owner)
    : QDialog(owner)
    , header_(header)
    , source_(source)
    , hasPaymentLine_(std::move(hasPaymentLine))
{
    // The opening amounts are kept so that done can give them back when the dialog is not
    // accepted.
    previous_ = header_.field(fld::fZenSei).asFloat();
    paid_ = header_.field(fld::fNyukin).asFloat();
    // The field's own formats are saved before they are overridden; restoreFormats sets them back.
    previousFormat_ = header_.field(fld::fZenSei).displayFormat();
    paidFormat_ = header_.field(fld::fNyukin).displayFormat();
    header_.field(fld::fZenSei).setDisplayFormat(AmountFormat);
    header_.field(fld::fNyukin).setDisplayFormat(AmountFormat);
    // Sales and tax are read once here; while the dialog is open only the previous invoice and the
    // payment are recomputed from the fields.
    sales_ = salesAndTaxOf(model::headerTaxFieldsOf(header_));
    buildLayout();
    showAmount(*salesShown_, sales_.sales);
    showAmount(*taxShown_, sales_.tax);
    showAmount(*paidShown_, paid_);
    // Fills the invoice and carried-over amounts before the dialog is first shown.
    UpdateInvoiceTotals();
}

InvoiceDetailsDialog::~InvoiceDetailsDialog()
{
    // After done this does nothing; it covers a dialog destroyed without going through done.
    restoreFormats();
}

void InvoiceDetailsDialog::buildLayout()
{
    const controls::FormBuilder form(this, "FrSeikyu", QStringLiteral("請求書　詳細"));
    previousBox_ = form.make<ui::DbEdit>("DbZenSei");
    paidBox_ = form.make<ui::DbEdit>("DbNyukin");
    paidShown_ = makeAmountDisplay(this, "EdNyukin");
    carried_ = makeAmountDisplay(this, "EdKuri");
    salesShown_ = makeAmountDisplay(this, "EdKin");
    taxShown_ = makeAmountDisplay(this, "EdZei");
    invoice_ = makeAmountDisplay(this, "EdSei");
    mode_ = new controls::ChoiceGroup(QStringLiteral("RbKubun"), QStringLiteral("入金入力区分"),
        {QStringLiteral("明細行に入金行を入力する"), QStringLiteral("当月入金額を入力する")},
        {QStringLiteral("0"), QStringLiteral("1")}, this);
    const auto buttons = form.okCancel("Button2", "Button1", [this] { confirm(); });
    auto* grid = new QGridLayout;
    // In row 1 the typed edit and the read-only display share one grid cell, and showPaymentBox
    // decides which of them is visible.
    const auto addRow = [&](int row, const char* title, QWidget* box, QWidget* other = nullptr) {
        grid->addWidget(form.caption(QString::fromUtf8(title), box), row, 0);
        grid->addWidget(box, row, 1);
        if (other)
            grid->addWidget(other, row, 1);
    };
    addRow(0, "前月請求額", previousBox_);
    addRow(1, "当月入金額", paidShown_, paidBox_);
    addRow(2, "前月繰越額", carried_);
    addRow(3, "当月売上額", salesShown_);
    addRow(4, "消費税", taxShown_);
    addRow(5, "当月請求額", invoice_);
    for (ui::DbEdit* box : {previousBox_, paidBox_}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // commit writes the typed text into the header field first, because UpdateInvoiceTotals
        // reads the field and not the box.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            box->link().commit();
            UpdateInvoiceTotals();
        });
    }
    // A null field is taken to mean the whole row changed, so the totals are recomputed in that
    // case too.
    connect(&source_, &db::DataSource::dataChanged, this, [this](db::Field* changed) {
        if (!changed || changed->fieldName() == QLatin1String(fld::fZenSei)
            || changed->fieldName() == QLatin1String(fld::fNyukin))
            UpdateInvoiceTotals();
    });
    connect(mode_, &controls::ChoiceGroup::changed, this, [this] { paymentModeClicked(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(mode_);
    layout->addLayout(form.row({controls::stretch, buttons.ok, buttons.cancel}));
}

void InvoiceDetailsDialog::InitPaymentMode()
{
    // Any fNyuKu value other than 1 selects the payment-line mode.
    mode_->setItemIndex(header_.field(fld::fNyuKu).asInteger() == 1 ? 1 : 0);
    // The edits are bound here rather than in the constructor; edit calls this before running the
    // dialog.
    previousBox_->setDataSource(&source_);
    previousBox_->setDataField(QString::fromLatin1(fld::fZenSei));
    paidBox_->setDataSource(&source_);
    paidBox_->setDataField(QString::fromLatin1(fld::fNyukin));
    showPaymentBox();
}

void InvoiceDetailsDialog::showPaymentBox()
{
    const bool typed = mode_->itemIndex() == 1;
    paidBox_->setVisible(typed);
    paidShown_->setVisible(!typed);
}

void InvoiceDetailsDialog::UpdateInvoiceTotals()
{
    const double previous = header_.field(fld::fZenSei).asFloat();
    const double paid = header_.field(fld::fNyukin).asFloat();
    // Example: previous 100000, sales 50000, tax 5000 and paid 30000 give an invoice of 125000 and
    // a carried-over amount of 70000.
    showAmount(*invoice_, previous + sales_.sales + sales_.tax - paid);
    showAmount(*carried_, previous - paid);
}

// Typing the payment is refused while a payment line exists; going back to payment lines
// clears the typed payment.
void InvoiceDetailsDialog::paymentModeClicked()
{
    // An empty hasPaymentLine lets the typed mode be chosen without any check.
    if (mode_->itemIndex() == 1 && hasPaymentLine_ && hasPaymentLine_()) {
        ui::Messages::warning(QStringLiteral(
            "明細に入金行が存在します。入金行を削除した後、入金区分を変更してください。"));
        previousBox_->setFocus();
        // Going back to entry 0 keeps the mode in line with the existing payment line.
        mode_->setItemIndex(0);
    } else if (mode_->itemIndex() == 0) {
        editRow(header_);
        // Switching to payment lines sets the stored payment to 0 and also sets the shown payment
        // to "0", so the totals drop it.
        header_.field(fld::fNyukin).setAsFloat(0);
        paidShown_->setText(QStringLiteral("0"));
        UpdateInvoiceTotals();
    }
    showPaymentBox();
}

// The focus leaves the box being typed in, so its entry is taken first.
void InvoiceDetailsDialog::confirm()
{
    focusNextChild();
    // Both boxes are also committed explicitly, so neither entry is lost whichever box had the
    // focus.
    for (ui::DbEdit* box : {previousBox_, paidBox_})
        box->link().commit();
    UpdateInvoiceTotals();
    accept();
}

void InvoiceDetailsDialog::restoreFormats()
{
    // The formats are set back only once, by done or by the destructor, whichever runs first.
    if (formatsRestored_)
        return;
    formatsRestored_ = true;
    header_.field(fld::fZenSei).setDisplayFormat(previousFormat_);
    header_.field(fld::fNyukin).setDisplayFormat(paidFormat_);
}

void InvoiceDetailsDialog::done(int result)
{
    restoreFormats();
    // On OK only the mode is written; the amounts are already in the header from the commits.
    if (result == QDialog::Accepted) {
        editRow(header_);
        header_.field(fld::fNyuKu).setAsInteger(mode_->itemIndex() == 1 ? 1 : 0);
    } else if (header_.field(fld::fZenSei).asFloat() != previous_
        || header_.field(fld::fNyukin).asFloat() != paid_) {
        // The amounts are reverted only when one of them differs, so an unchanged row is not put
        // into edit mode.
        editRow(header_);
        header_.field(fld::fZenSei).setAsFloat(previous_);
        header_.field(fld::fNyukin).setAsFloat(paid_);
    }
    QDialog::done(result);
}

void InvoiceDetailsDialog::edit(
    db::Table& header, db::DataSource& source, std::function<bool()> hasPaymentLine, QWidget* owner)
{
    InvoiceDetailsDialog dialog(header, source, std::move(hasPaymentLine), owner);
    dialog.InitPaymentMode();
    ui::ModalRunner::run(dialog);
}

} // namespace rova::editor
