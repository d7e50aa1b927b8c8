#pragma once

#include "model/currency.h"

#include <QDialog>
#include <QString>

#include <optional>

class QBoxLayout;
class QLineEdit;

namespace rova::controls {
class FormBuilder;
}

namespace rova::model {
struct EstimateContext;
}

namespace rova::ui {
class FigureBox;
class FigureLabel;
} // namespace rova::ui

namespace rova::editor {

/// What the calculators of 単価・原価処理 share: a result worked out live while the user types,
/// rounded by the estimate's unit-price rounding to the unit-price decimals and shown in the
/// result box, and OK (after the dialog's own checks) handing it back.
class CalculatorDialog : public QDialog {
    Q_OBJECT
public:
    /// Shows `dialog` modally; the result after OK, nullopt after ｷｬﾝｾﾙ or without one.
    static std::optional<double> ask(CalculatorDialog& dialog);

    /// The rounded result shown now (nullopt while the boxes give none).
    std::optional<double> result() const { return result_; }
    /// The common rounding of every calculator's result.
    static model::Currency roundResult(const model::EstimateContext& context, model::Currency raw);
    /// A box's text as a number; nullopt for an empty text, a lone "-" or no number.
    static std::optional<double> numberIn(const QLineEdit& box);

protected:
    CalculatorDialog(const model::EstimateContext& context, QWidget* owner);

    /// `box` shows the results by `format` ("#,##0.####").
    void makeResultBox(QWidget* box, const QString& format);
    /// A label showing a value `name`: framed, right-aligned, wide enough for the largest
    /// unit price and total of an estimate, or for `widest`.
    static ui::FigureLabel* valueLabel(
        const controls::FormBuilder& form, const char* name, const QString& widest = {});
    /// A read-only box showing a value `name`, as wide, or wide enough for `widest`.
    static ui::FigureBox* valueBox(
        const controls::FormBuilder& form, const char* name, const QString& widest = {});
    /// Empties the result box.
    void showNoResult();
    /// Shows `value` × `factor` (`factor` per cent when `percent`), computed exactly from the
    /// figures as the boxes give them (every decimal typed), taken to four decimals and
    /// rounded; false, leaving the result as it is, when either is no plain decimal. Throws
    /// MoneyOutOfRange, naming the exact product, beyond the money range.
    bool showProduct(QStringView value, QStringView factor, bool percent = false);
    /// The plain decimal text of a sum of stored figures, as a calculator's operand.
    static QString sumText(double sum);
    /// The OK and ｷｬﾝｾﾙ buttons in a row.
    QBoxLayout* buttonRow(const controls::FormBuilder& form);
    /// OK's checks before the result is taken; false keeps the dialog open.
    virtual bool inputsValid() { return true; }

    const model::EstimateContext& context_;

private:
    void confirm();
    void showExactResult(std::optional<model::Currency> raw);

    QWidget* resultBox_ = nullptr;
    QString format_;
    std::optional<double> result_;
};

} // namespace rova::editor
