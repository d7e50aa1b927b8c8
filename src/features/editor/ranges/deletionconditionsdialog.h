#pragma once

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace rova::editor {

/// Which lines 数量0の明細行を削除 deletes: those whose estimate quantity is 0, those whose
/// estimate price is 0 (either condition deletes).
struct DeletionConditions {
    bool zeroQuantity = true; ///< CbSu 見積数量=0
    bool zeroPrice = false; ///< CbTan 見積単価=0
};

/// The deletion conditions 明細行削除 (TFrDelMei); 削除 can be pressed only while at least
/// one condition is ticked.
class DeletionConditionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeletionConditionsDialog(QWidget* owner = nullptr);

    /// Shows the dialog modally; the conditions ticked, or nullopt when it was cancelled.
    static std::optional<DeletionConditions> askConditions(QWidget* owner = nullptr);

    DeletionConditions conditions() const;

private:
    void enableDelete();

    QCheckBox* zeroQuantity_ = nullptr;
    QCheckBox* zeroPrice_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace rova::editor
