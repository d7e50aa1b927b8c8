/*
 * Base of the calculator dialogs: subclasses build their boxes with valueLabel and valueBox, name
 * the result box through makeResultBox, and call showProduct or showNoResult as the inputs change.
 * showExactResult rounds each raw result with roundResult, keeps it in result_ and writes it in
 * the configured format. OK runs confirm, which accepts only when the subclass's inputsValid
 * agrees, and ask then returns the kept result.
 */
#include "features/editor/amounts/calculatordialog.h"

#include "controls/formbuilder.h"
#include "model/engine/estimatecontext.h"
#include "model/exactdecimal.h"
#include "model/largestfigures.h"
#include "model/moneyoutofrange.h"
#include "model/rounding.h"
#include "model/rowvalues.h"
#include "platform/text/numberformat.h"
#include "platform/text/numberparse.h"
#include "platform/ui/figurebox.h"
#include "platform/ui/figurelabel.h"
#include "platform/ui/modalrunner.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rova::editor {

namespace {

/// The least width of a value label.
constexpr int kValueWidth = 110;

/// `widest`, or the largest unit price and total of an estimate.
QString widestOr(const QString& widest)
{
    // An empty text means no width was given, so the largest estimate price is used.
    return widest.isEmpty() ? model::largestFigure(model::FigureKind::Price) : widest;
}

} // namespace

CalculatorDialog::CalculatorDialog(const model::EstimateContext& context, QWidget* owner)
    : QDialog(owner)
    , context_(context)
{
}

std::optional<double> CalculatorDialog::ask(CalculatorDialog& dialog)
{
    // Any dialog result other than Accepted yields no value.
    if (ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return std::nullopt;
    // OK can still give nullopt when the boxes never produced a result.
    return dialog.result();
}

// Rounded from its digits; one the rounding takes past the money range is refused as such.
model::Currency CalculatorDialog::roundResult(
    const model::EstimateContext& context, model::Currency raw)
{
    if (const std::optional<model::Currency> rounded
        = model::roundedCurrency(context.unitPriceRounding, context.unitPriceDecimals, raw))
        return *rounded;
    return model::checkedCurrency(
        model::RoundCurrency(context.unitPriceRounding, context.unitPriceDecimals, raw));
}

std::optional<double> CalculatorDialog::numberIn(const QLineEdit& box)
{
    const QString text = box.text().trimmed();
    // A lone "-" is a number still being typed, so it gives no value rather than a parse failure.
    if (text.isEmpty() || text == QLatin1String("-"))
        return std::nullopt;
    return text::TryStrToFloat(text);
}

void CalculatorDialog::makeResultBox(QWidget* box, const QString& format)
{
    resultBox_ = box;
    format_ = format;
}

// 110 pixels, wider where the font needs more for a price of ten digits.
ui::FigureLabel* CalculatorDialog::valueLabel(
    const controls::FormBuilder& form, const char* name, const QString& widest)
{
    auto* label = form.make<ui::FigureLabel>(name);
    // The minimum width comes first; fitTo can then only widen the label for the widest text.
    label->setMinimumWidth(kValueWidth);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->fitTo(widestOr(widest));
    return label;
}

ui::FigureBox* CalculatorDialog::valueBox(
    const controls::FormBuilder& form, const char* name, const QString& widest)
{
    auto* box = form.make<ui::FigureBox>(name);
    box->fitTo(widestOr(widest));
    return box;
}

void CalculatorDialog::showNoResult()
{
    showExactResult(std::nullopt);
}

bool CalculatorDialog::showProduct(QStringView value, QStringView factor, bool percent)
{
    const std::optional<model::ExactDecimal> a = model::ExactDecimal::fromText(value);
    const std::optional<model::ExactDecimal> b = model::ExactDecimal::fromText(factor);
    if (!a || !b)
        return false;
    // With percent, the exact product is taken as a percentage: 2000 × 15 gives 300.
    const model::ExactDecimal product = percent ? (*a * *b).percent() : *a * *b;
    const std::optional<model::Currency> money = product.money();
    // The exception names the exact product rather than a rounded one.
    if (!money)
        throw model::MoneyOutOfRange(product.figure());
    showExactResult(money);
    return true;
}

QString CalculatorDialog::sumText(double sum)
{
    return model::moneyOf(sum).toText();
}

void CalculatorDialog::showExactResult(std::optional<model::Currency> raw)
{
    // The old result is cleared before rounding, so a failed rounding leaves no stale value
    // behind.
    result_.reset();
    QString text;
    if (raw) {
        const model::Currency rounded = roundResult(context_, *raw);
        result_ = rounded.toDouble();
        text = text::FormatDecimal(format_, rounded.toText());
    }
    // The result box can be a label or a line edit; any other widget, or none, shows nothing.
    if (auto* label = qobject_cast<QLabel*>(resultBox_))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(resultBox_))
        edit->setText(text);
}

QBoxLayout* CalculatorDialog::buttonRow(const controls::FormBuilder& form)
{
    // OK is routed through confirm instead of accept, so the subclass's checks can keep the dialog
    // open.
    const auto buttons = form.okCancel("Button1", "Button2", [this] { confirm(); });
    return form.row({controls::stretch, buttons.ok, buttons.cancel});
}

void CalculatorDialog::confirm()
{
    if (inputsValid())
        accept();
}

} // namespace rova::editor
