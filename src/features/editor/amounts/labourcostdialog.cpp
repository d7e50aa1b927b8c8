/*
 * Builds the labour-cost calculator: a labour-factor total times a labour unit price. The
 * constructor builds the widgets, then fills the four factor totals from the lines and puts the
 * first total and the first price into the two boxes. Choosing in either combo box overwrites its
 * box, and any text change recomputes the product through the base calculator. inputsValid, used
 * on OK, refuses a box whose text does not parse as a number.
 */
#include "features/editor/amounts/labourcostdialog.h"

#include "controls/formbuilder.h"
#include "features/editor/amounts/calculatorkeyfilter.h"
#include "features/editor/amounts/calculatorsums.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "platform/text/converterror.h"
#include "platform/text/numberformat.h"
#include "platform/ui/figurelabel.h"
#include "platform/text/numberparse.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

// The maximum number of characters each box accepts through the key filter.
constexpr int BoxLength = 12;

} // namespace

LabourCostDialog::LabourCostDialog(const std::vector<model::LineRow>& lines,
    const model::EstimateContext& context, QWidget* owner)
    : CalculatorDialog(context, owner)
{
    build();
    // Must run after build, because it writes into the boxes that build creates.
    SumLabourFactors(lines);
}

void LabourCostDialog::build()
{
    const controls::FormBuilder form(this, "FrmRoum1", QStringLiteral("労務費 計算"));
    factors_ = form.comboBox("Combo1",
        {QStringLiteral("見積数（複合含む）"), QStringLiteral("見積数（複合除く）"),
            QStringLiteral("原価数（複合含む）"), QStringLiteral("原価数（複合除く）")});
    QStringList prices;
    // One combo entry for each labour price in the context, numbered from 1.
    for (std::size_t n = 0; n < context_.labourPrices.size(); ++n)
        prices << QStringLiteral("単価 %1 ： %2")
                      .arg(n + 1)
                      .arg(model::decimalText(context_.labourPrices[n]));
    prices_ = form.comboBox("Combo2", prices);
    factor_ = form.make<QLineEdit>("Edit1");
    price_ = form.make<QLineEdit>("Edit2");
    for (QLineEdit* box : {factor_, price_}) {
        CalculatorKeyFilter::install(*box, BoxLength, {});
        box->setAlignment(Qt::AlignRight);
        connect(box, &QLineEdit::textChanged, this, ui::guard([this] { compute(); }));
    }
    ui::FigureLabel* result = valueLabel(form, "LKin");
    makeResultBox(result, QStringLiteral("#,##0.####"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({factors_, factor_, form.label("Label1", QStringLiteral("×")),
        prices_, price_, form.label("Label2", QStringLiteral("＝")), result}));
    layout->addLayout(buttonRow(form));
    connect(factors_, &QComboBox::currentIndexChanged, this, ui::guard([this](int index) {
        // An index of -1 (empty selection) is clamped to 0; a total is shown with four decimals,
        // e.g. 2.5 as 2.5000.
        factor_->setText(text::FormatFloat(QStringLiteral("0.0000"), sums_[std::size_t(std::max(0, index))]));
    }));
    connect(prices_, &QComboBox::currentIndexChanged, this, ui::guard([this](int index) {
        price_->setText(model::decimalText(context_.labourPrices[std::size_t(std::max(0, index))]));
    }));
    setFixedSize(sizeHint());
}

void LabourCostDialog::SumLabourFactors(const std::vector<model::LineRow>& lines)
{
    // Qualified to call the free sum function rather than this member of the same name.
    sums_ = editor::SumLabourFactors(lines);
    factor_->setText(text::FormatFloat(QStringLiteral("0.0000"), sums_[0]));
    price_->setText(model::decimalText(context_.labourPrices[0]));
}

void LabourCostDialog::compute()
{
    // If either box is empty, the result is cleared instead of computed.
    if (factor_->text().isEmpty() || price_->text().isEmpty()) {
        showNoResult();
        return;
    }
    showProduct(factor_->text(), price_->text());
}

double LabourCostDialog::labourRate() const
{
    // A box that holds no number gives 0.
    return numberIn(*price_).value_or(0);
}

bool LabourCostDialog::inputsValid()
{
    for (QLineEdit* box : {factor_, price_}) {
        try {
            // Only whether the text parses matters here; the value is discarded, and the
            // ConvertError carries the message shown.
            text::StrToFloat(box->text());
        } catch (const text::ConvertError& error) {
            ui::Messages::error(error.message());
            box->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace rova::editor
