#pragma once

#include "features/editor/amounts/calculatordialog.h"

#include <array>
#include <optional>

class QComboBox;
class QLabel;

namespace rova::editor {

/// The current line's values the value calculator starts from.
struct LineValues {
    QString price; ///< fMTan
    QString cost; ///< fMGen
    std::optional<double> listPrice; ///< fTeiTan
    std::array<std::optional<double>, 5> masterFactors; ///< fMKake1 to fMKake5
};

/// The value calculator (TFrmKei3): a value of the current line (unit price, cost, list price
/// or a master labour factor chosen in `Combo1`) or a typed amount in `Edit1`, times `Edit2`,
/// a percentage ("％＝") but for the labour factor ("＝"); the result in `Edit3`. OK refuses
/// boxes that hold no number ("\r\n数値入力の誤り").
class ValueCalculatorDialog : public CalculatorDialog {
    Q_OBJECT
public:
    ValueCalculatorDialog(
        const LineValues& line, const model::EstimateContext& context, QWidget* owner = nullptr);

    /// SetValueMode: the dialog for the menu item `item` (MnKinP, MnTanP, MnGenP, MnTeiP,
    /// MnKakeP).
    void SetValueMode(const QString& item);

protected:
    bool inputsValid() override;

private:
    void build();
    void compute();
    void factorChosen(int index);
    bool percent() const;

    LineValues line_;
    QLabel* title_ = nullptr; ///< Label1
    QComboBox* factors_ = nullptr; ///< Combo1
    QLineEdit* value_ = nullptr; ///< Edit1
    QLineEdit* rate_ = nullptr; ///< Edit2
    QLineEdit* result_ = nullptr; ///< Edit3
    QLabel* operator_ = nullptr; ///< LSiki
};

} // namespace rova::editor
