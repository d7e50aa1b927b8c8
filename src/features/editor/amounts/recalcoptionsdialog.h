#pragma once

#include <QDialog>

#include <optional>

class QCheckBox;
class QRadioButton;

namespace rova::editor {

/// The recalculation options 再計算 (TFrSai1): whether the whole recalculation recomputes the
/// compound unit prices, and from which values.
class RecalcOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecalcOptionsDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; RecalcOption after OK (0 compound prices are not
    /// recomputed, 1 ﾏｽﾀ値, 2 ﾏｽﾀ値または入力値, 3 入力値), or nullopt when it was cancelled.
    static std::optional<int> askRecalcOption(QWidget* owner = nullptr);

    int RecalcOption() const;

private:
    QCheckBox* compound_ = nullptr; ///< CbFuku1
    QRadioButton* sources_[3] = {}; ///< RbFuk1 to RbFuk3
};

} // namespace rova::editor
