#pragma once

#include "features/editor/amounts/calculatordialog.h"
#include "features/editor/ranges/rowrangedialog.h"
#include "model/engine/linerow.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;

namespace rova::editor {

/// 単価・原価計算（範囲×％） (TFrmKei1): one of the seven sums of a line range (SumRangeTotals)
/// times a factor typed in `Edit3`; 見積計 and 原価計 take it as a percentage ("％＝"), the
/// quantity and labour-factor sums as a plain factor ("＝"). 範囲変更 (`Button3`) asks the
/// row-range dialog for another range.
class RangeCalculatorDialog : public CalculatorDialog {
    Q_OBJECT
public:
    /// `lines`: the lines of the shown work item in line order; `range`: the range chosen.
    RangeCalculatorDialog(std::vector<model::LineRow> lines, LineRange range,
        const model::EstimateContext& context, QWidget* owner = nullptr);

private:
    void build();
    void SumRangeTotals();
    void compute();
    void changeRange();
    bool percentChosen() const;

    const std::vector<model::LineRow> lines_;
    LineRange range_;
    std::array<double, 7> sums_{};
    QLabel* first_ = nullptr; ///< LStrGyo
    QLabel* last_ = nullptr; ///< LEndGyo
    QComboBox* choice_ = nullptr; ///< Combo1
    QLabel* sum_ = nullptr; ///< LSu
    QLineEdit* factor_ = nullptr; ///< Edit3
    QLabel* operator_ = nullptr; ///< LSiki
};

} // namespace rova::editor
