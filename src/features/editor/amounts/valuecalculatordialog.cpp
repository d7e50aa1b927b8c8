/*
 * Builds the value calculator that five menu items share. build creates the widgets once;
 * SetValueMode then sets the caption, the label and the operator text, decides whether the value
 * box can be typed in, and fills it from the line's values, so it is called before the dialog is
 * shown. Any change to the value or the rate recomputes the result. percent() reads the operator
 * text that SetValueMode set, which ties the shown operator to the computation.
 */
#include "features/editor/amounts/valuecalculatordialog.h"

#include "controls/formbuilder.h"
#include "features/editor/amounts/calculatorkeyfilter.h"
#include "model/engine/decimaltext.h"
#include "platform/ui/beep.h"
#include "platform/ui/figurebox.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rova::editor {

namespace {

constexpr int BoxLength = 12;

// One menu item's name, window caption and label; the factor mode has an empty label because it
// shows the combo box instead.
struct ValueMode {
    const char* item;
    const char* caption;
    const char* title;
};

constexpr ValueMode Modes[] = {
    {"MnKinP", "単価・原価計算（金額×％）", "金  額"},
    {"MnTanP", "単価・原価計算（単価×％）", "単  価"},
    {"MnGenP", "単価・原価計算（原価×％）", "原  価"},
    {"MnTeiP", "単価・原価計算（定価×％）", "定  価"},
    {"MnKakeP", "単価・原価計算（歩掛×）", ""},
};

} // namespace

ValueCalculatorDialog::ValueCalculatorDialog(
    const LineValues& line, const model::EstimateContext& context, QWidget* owner)
    : CalculatorDialog(context, owner)
    , line_(line)
{
    build();
}

void ValueCalculatorDialog::build()
{
    const controls::FormBuilder form(this, "FrmKei3", QString());
    title_ = form.label("Label1", QString());
    factors_ = form.comboBox("Combo1",
        {QStringLiteral("歩掛１"), QStringLiteral("歩掛２"), QStringLiteral("歩掛３"),
            QStringLiteral("歩掛４"), QStringLiteral("歩掛５")});
    value_ = form.make<QLineEdit>("Edit1");
    rate_ = form.make<QLineEdit>("Edit2");
    result_ = valueBox(form, "Edit3");
    for (QLineEdit* box : {value_, rate_})
        box->setAlignment(Qt::AlignRight);
    for (QLineEdit* box : {value_, rate_}) {
        CalculatorKeyFilter::install(*box, BoxLength, {.singlePoint = true});
        connect(box, &QLineEdit::textChanged, this, ui::guard([this] { compute(); }));
    }
    makeResultBox(result_, QStringLiteral("#,##0.###"));
    operator_ = form.label("LSiki", QString());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form.row({title_, factors_, value_, form.label("Label2", QStringLiteral("×")),
        rate_, operator_, result_}));
    layout->addLayout(buttonRow(form));
    connect(factors_, &QComboBox::currentIndexChanged, this,
        ui::guard([this](int index) { factorChosen(index); }));
}

void ValueCalculatorDialog::SetValueMode(const QString& item)
{
    // An unknown item falls back to the first mode, MnKinP, the typed amount.
    const ValueMode* mode = &Modes[0];
    for (const ValueMode& candidate : Modes)
        if (item == QLatin1String(candidate.item))
            mode = &candidate;
    setWindowTitle(QString::fromUtf8(mode->caption));
    title_->setText(QString::fromUtf8(mode->title));
    const QString name = QString::fromLatin1(mode->item);
    const bool factor = name == QLatin1String("MnKakeP");
    title_->setVisible(!factor);
    factors_->setVisible(factor);
    operator_->setText(factor ? QStringLiteral("＝") : QStringLiteral("％＝"));
    // Only the amount mode lets the user type the value; in the other modes the box is read-only
    // and the focus skips it.
    const bool typed = name == QLatin1String("MnKinP");
    value_->setReadOnly(!typed);
    value_->setFocusPolicy(typed ? Qt::StrongFocus : Qt::NoFocus);
    // MnKinP leaves whatever text the value box already holds.
    if (name == QLatin1String("MnTanP"))
        value_->setText(line_.price);
    else if (name == QLatin1String("MnGenP"))
        value_->setText(line_.cost);
    else if (name == QLatin1String("MnTeiP"))
        value_->setText(line_.listPrice ? model::decimalText(*line_.listPrice) : QString());
    else if (factor)
        factorChosen(factors_->currentIndex());
    setFixedSize(sizeHint());
}

// A slot without master factor leaves the box as it is.
void ValueCalculatorDialog::factorChosen(int index)
{
    // A negative index (empty combo) or one past the line's factor slots is ignored.
    if (index < 0 || index >= int(line_.masterFactors.size()))
        return;
    if (const std::optional<double> factor = line_.masterFactors[std::size_t(index)])
        value_->setText(model::decimalText(*factor));
}

bool ValueCalculatorDialog::percent() const
{
    return operator_->text() == QStringLiteral("％＝");
}

void ValueCalculatorDialog::compute()
{
    if (value_->text().isEmpty() || rate_->text().isEmpty()) {
        showNoResult();
        return;
    }
    // A lone minus sign means a negative rate is still being typed, so the previous result is left
    // as it is.
    if (rate_->text() == QLatin1String("-"))
        return;
    // A product that cannot be computed sounds a beep.
    if (!showProduct(value_->text(), rate_->text(), percent()))
        ui::Beep::sound();
}

bool ValueCalculatorDialog::inputsValid()
{
    // Both boxes must hold a number; otherwise a warning is shown and OK is refused.
    if (numberIn(*value_) && numberIn(*rate_))
        return true;
    ui::Messages::warning(QStringLiteral("\r\n数値入力の誤り"));
    return false;
}

} // namespace rova::editor
