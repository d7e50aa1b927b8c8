#pragma once

#include "features/editor/materials/materialtotalsrun.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::controls {
class ProgramPrinter;
}

namespace rova::editor {

class EditorEngine;
class MaterialTotalsGrid;

/// The material totals page 材料集計 (Tbs4) of the estimate editor: the buttons of the runs
/// (集計開始, 明細, 品種), the supplier choice CbHat, the work item and grand totals the totals
/// are for, and the grid StrGrd1 with the rows of the last run.
class MaterialTotalsPage : public QWidget {
    Q_OBJECT
public:
    /// What the page asks of its window.
    struct Hooks {
        std::function<void()> print; ///< 印刷...: the window's print dialog
        std::function<void()> printOrder; ///< 発注書印刷...: the frame's 発注書(&L)
        std::function<void()> stateChanged; ///< the supplier or the rows changed
        /// The window's 再計算 of the whole estimate; false when it refused (message shown).
        std::function<bool()> recalculate;
        std::function<void()> exportText; ///< ﾃｷｽﾄ出力...: the window's 材料集計表ﾃｷｽﾄ出力
        /// The program's printer the chart prints on; none (or null): the chart cannot print.
        std::function<controls::ProgramPrinter*()> printer = {};
    };

    MaterialTotalsPage(documents::EstimateDocument& document, EditorEngine& engine, Hooks hooks);

    /// The page becomes the shown one: the supplier list is read again, then the totals are
    /// started (while the grid holds none) or run again in the view of the last run.
    void pageShown();
    /// 集計開始 (BtnSyukei): the conditions dialog, then a run in the detail view.
    void StartTotals();
    /// A run of the totals in `view` for the chosen supplier.
    void RunTotals(MaterialTotalsView view);
    /// The estimate changed under the totals shown (元に戻す): they are run again in their view.
    void runAgain();
    /// 印刷... over the totals; when the grid holds none, 集計開始 first (nothing is printed
    /// when it still holds none).
    void printTotals();

    const MaterialTotalsResult& totals() const { return totals_; }
    MaterialTotalsGrid& grid() const { return *grid_; }
    /// The supplier chosen in CbHat; 0 for 指定無し.
    int supplierCode() const;
    /// 発注書印刷... can run: a supplier is chosen.
    bool orderPrintable() const;
    /// 単価変更... can run: the selected row is an item row with a unit price, no lump sum.
    bool priceChangeAllowed() const;
    /// 単価変更... (BtnTan1, MnZaiTan): the new unit price and cost of the selected row for
    /// the lines it gathered at its prices, the estimate recalculated, as one undoable change
    /// refused whole when an amount would leave the money range; the totals run again.
    void changeItemPrice();
    MaterialTotalsConditions& conditions() { return conditions_; }
    /// The heading of the work item the totals are for ("number name").
    QString heading() const;

private:
    QWidget* buildButtons();
    QWidget* buildLabels();
    void FillOrderToList();
    void showLabels();
    void StrGrd1Click();
    void showChart();

    documents::EstimateDocument& document_;
    EditorEngine& engine_;
    Hooks hooks_;
    MaterialTotalsConditions conditions_;
    MaterialTotalsResult totals_;
    MaterialTotalsGrid* grid_ = nullptr;
    QComboBox* suppliers_ = nullptr; ///< CbHat
    QPushButton* printOrder_ = nullptr; ///< BtPrtHat
    QPushButton* priceChange_ = nullptr; ///< BtnTan1
    QLabel* workItemNo_ = nullptr; ///< LKouNo2
    QLabel* workItemName_ = nullptr; ///< LKouName2
    QLabel* amount_ = nullptr; ///< LKin2
    QLabel* cost_ = nullptr; ///< LGen2
    bool filling_ = false;
};

} // namespace rova::editor
