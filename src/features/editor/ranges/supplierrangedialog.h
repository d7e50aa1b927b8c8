#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::ui {
class DataGrid;
}

namespace rova::editor {

/// The supplier entry over a line range 発注先一括入力 (TFrEdHat): lines 入力範囲 `Edit1` to
/// `Edit2` of the work item of the editor's current line get the supplier `EdHatCD` (chosen
/// also from the look-up box `DbHat5`), with the option 工事項目内も入力する for the lines of
/// the sub-items they refer to. A code the supplier master lacks is refused on leaving the
/// box and again on OK, before anything changes; OK takes an undo snapshot first.
class SupplierRangeDialog : public QDialog {
    Q_OBJECT
public:
    /// `grid`: the editor's detail grid, whose marked rows the dialog clears.
    SupplierRangeDialog(
        documents::EstimateDocument& document, ui::DataGrid& grid, QWidget* owner = nullptr);
    ~SupplierRangeDialog() override;

    /// Shows the dialog modally; true when the lines were changed.
    static bool enterSupplier(
        documents::EstimateDocument& document, ui::DataGrid& grid, QWidget* owner = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillSuppliers();
    void fillEmptyRange();
    /// Leaving EdHatCD: false (after the error) when the supplier master lacks the code.
    bool supplierKnown();
    void supplierChosen(int index);
    /// OK: the lines get the supplier.
    void apply();

    documents::EstimateDocument& document_;
    ui::DataGrid& grid_;
    const bool suppliersWereOpen_;
    QLineEdit* first_ = nullptr; ///< Edit1
    QLineEdit* last_ = nullptr; ///< Edit2
    QLineEdit* supplier_ = nullptr; ///< EdHatCD
    QComboBox* suppliers_ = nullptr; ///< DbHat5
    QCheckBox* insideSubItems_ = nullptr; ///< CbOpt1
};

} // namespace rova::editor
