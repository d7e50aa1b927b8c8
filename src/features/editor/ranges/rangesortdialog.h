#pragma once

#include "features/editor/ranges/rowrangedialog.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace rova::editor {

/// 範囲指定でｿｰﾄ (TFrmSort1): the range of lines to sort (`LStrGyo` to `LEndGyo`, changed
/// through the row-range dialog by 範囲変更 `Button3`) and whether equal lines are merged
/// (`CBox1` 数量を集計する, checked at first). OK hands the choice to the caller, which sorts.
class RangeSortDialog : public QDialog {
    Q_OBJECT
public:
    /// `range`: the range chosen before; `lineCount`: the lines of the shown work item.
    RangeSortDialog(LineRange range, int lineCount, QWidget* owner = nullptr);

    LineRange range() const { return range_; }
    bool merge() const;

private:
    void showRange();
    void changeRange();

    LineRange range_;
    const int lineCount_;
    QLabel* first_ = nullptr; ///< LStrGyo
    QLabel* last_ = nullptr; ///< LEndGyo
    QCheckBox* merge_ = nullptr; ///< CBox1
};

} // namespace rova::editor
