#pragma once

#include "features/editor/amounts/calculatordialog.h"
#include "model/engine/linerow.h"

#include <array>
#include <vector>

class QComboBox;

namespace rova::editor {

/// 労務費 計算 (TFrmRoum1): a labour-factor total of the shown work item (SumLabourFactors,
/// chosen in `Combo1` into `Edit1`) times a labour unit price (one of the estimate's five,
/// chosen in `Combo2` into `Edit2`); both boxes can be typed over. OK refuses boxes that hold
/// no number, so the caller never writes a result or a labour rate from a wrong text.
class LabourCostDialog : public CalculatorDialog {
    Q_OBJECT
public:
    LabourCostDialog(const std::vector<model::LineRow>& lines,
        const model::EstimateContext& context, QWidget* owner = nullptr);

    /// The labour unit price as typed (`Edit2`), a number once OK has accepted it.
    double labourRate() const;

protected:
    bool inputsValid() override;

private:
    void build();
    void SumLabourFactors(const std::vector<model::LineRow>& lines);
    void compute();

    std::array<double, 4> sums_{};
    QComboBox* factors_ = nullptr; ///< Combo1
    QComboBox* prices_ = nullptr; ///< Combo2
    QLineEdit* factor_ = nullptr; ///< Edit1
    QLineEdit* price_ = nullptr; ///< Edit2
};

} // namespace rova::editor
