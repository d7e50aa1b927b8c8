#pragma once

#include <QDialog>

#include <optional>

namespace rova::controls {
class ChoiceGroup;
}

namespace rova::editor {

/// The carry-over options 請求繰越処理 (TFrKuri1): whether the next month's invoice keeps the
/// work-item lines (RadioGroup1 entry 1) or starts without any line (entry 0).
class CarryOverOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CarryOverOptionsDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; the chosen entry after OK, nothing after Cancel.
    static std::optional<int> choose(QWidget* owner);

    int choice() const;

private:
    controls::ChoiceGroup* options_ = nullptr; ///< RadioGroup1
};

} // namespace rova::editor
