#pragma once

#include "features/editor/amounts/calculatordialog.h"
#include "model/engine/linerow.h"

#include <array>
#include <vector>

class QComboBox;

namespace rova::editor {

/// 単価・原価計算（合計×％） (TFrmKei2): one of the thirteen totals of the shown work item
/// (SumWorkItemTotals, the line being edited left out) times a percentage typed in `Edit3`.
/// The cost classes "other 1" and "other 2" are named as the settings name them.
class TotalCalculatorDialog : public CalculatorDialog {
    Q_OBJECT
public:
    /// `otherNames`: the settings' names of the classes other-1 and other-2 (fBunMei1/2).
    TotalCalculatorDialog(const std::vector<model::LineRow>& lines, int currentLine,
        const std::array<QString, 2>& otherNames, const model::EstimateContext& context,
        QWidget* owner = nullptr);

private:
    void build(const std::array<QString, 2>& otherNames);
    void compute();

    std::array<double, 13> sums_{};
    QComboBox* choice_ = nullptr; ///< Combo1
    QLineEdit* sum_ = nullptr; ///< Edit1
    QLineEdit* percent_ = nullptr; ///< Edit3
};

} // namespace rova::editor
