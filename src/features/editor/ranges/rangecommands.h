#pragma once

#include "features/editor/ranges/batchconversion.h"
#include "model/engine/linerow.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::db {
class Field;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class EditorEngine;
class LineAmounts;
struct LinePostingState;

/// The editor's commands over a range of lines and on the current price or cost cell: range
/// marking (範囲指定), the zero-line deletion (数量0の明細行を削除), the special lines, the
/// miscellaneous-material rates (雑材率１/２), the price text (単価文字), the labour-factor
/// switch (歩掛切換, SelectLabourFactor), the calculators and the dialogs of 範囲処理. Each
/// that changes many lines is one undo step (EstimateDocument::changeAsUndoStep): refused, it
/// leaves the estimate and the undo of the command before as they were.
class RangeCommands {
public:
    /// What the commands ask of the window.
    struct Hooks {
        /// The window dialogs belong to.
        std::function<QWidget*()> owner;
        /// RecalcWorkItem(0, the header's tax mode, 0) and the shown work item again; false
        /// when it refused (its message shown).
        std::function<bool()> recalcEstimate;
        /// Shows work item `kouNo` again with its line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItemAt;
        /// Fills the work-item tree again.
        std::function<void()> rebuildTree;
        /// 複合単価一括修正 is on.
        std::function<bool()> compoundEditMode;
        /// The line computations of the window (the compound price of the current line).
        std::function<LineAmounts&()> amounts;
        /// The user made `slot` the default labour-factor slot.
        std::function<void(int slot)> defaultSlotChosen;
        /// 表形式で入力 is checked.
        std::function<bool()> tableInput;
        /// The grid's cursor goes to the column of `field`.
        std::function<void(const char* field)> selectColumn;
    };

    RangeCommands(documents::EstimateDocument& document, EditorEngine& engine,
        controls::RecordGrid& grid, LinePostingState& state, Hooks hooks);

    /// MnHani2Click: marks the lines of a range the row-range dialog asks for (line mode,
    /// no line being edited).
    void markRange();
    /// M1Click: deletes the zero lines of the shown work item and its sub-items after the
    /// deletion conditions, then recalculates the estimate.
    void deleteZeroLines();
    /// MnSyouClick, MnZeiClick, MnRemClick, MnNyuClick: the current line becomes the special
    /// line of `code` (91001 to 91004) as if the code had been typed.
    void insertSpecialLine(int code);
    /// MnZai1Click: the selected price or cost cell takes the rate `rateNo` (1 or 2) of the
    /// other item lines' material amounts.
    void applyMiscMaterialRate(int rateNo);
    /// MnTMojiClick: the current line becomes a price-text line, or an ordinary one again.
    void togglePriceText(bool priceTextNow);
    /// MnKakeClick: the labour factor of the current line from the labour-factor choice.
    void switchLabourFactor();
    /// SelectLabourFactor: the slot chosen for the current line (1 to 5), 0 when cancelled.
    int SelectLabourFactor();
    /// MnSelFukuClick: the selected cell takes the compound price of the line.
    void changeToCompoundPrice();
    /// MnEdHatClick: the supplier over a range of lines.
    void enterSupplierOverRange();
    /// MnHaniPClick: the selected cell takes a percentage of a sum over a line range.
    void rangeTimesPercent();
    /// MnKeiClick: the selected cell takes a percentage of a total of the shown work item.
    void totalTimesPercent();
    /// MnRoumClick: the selected cell takes a labour cost, and the line the labour rate used.
    void labourCost();
    /// MnKinPClick: the selected cell takes a value of the line (chosen by the menu item
    /// `item`) times a rate.
    void valueTimesPercent(const QString& item);

    /// MnTanHenClick, MnSuHenClick, MnMSuHenClick, MnKakeHenClick: the batch conversion
    /// `kind` over a range of the shown work item's lines.
    void convertLines(ConversionKind kind);
    /// SMnSort1Click: sorts (and merges) a range of the shown work item's lines.
    void sortRange();

    /// Entering the quantity cell of a subtotal or tax line: its range from the row-range
    /// dialog, the line computed over it.
    void editLineRange();

    /// The field of the grid's selected column; null for none.
    db::Field* selectedField() const;
    /// The selected column is the unit price fMTan.
    bool priceColumnSelected() const;

private:
    /// The selected price or cost cell takes `result` (and the tax-included price follows a
    /// unit price).
    void setSelectedValue(double result);
    /// The result rule of the calculators: the selected cell takes the value the user chose
    /// for it, which counts as typed there (ｵｰﾄﾏｽﾀ may write it back).
    void applyResult(double result);
    void editCurrentLine();
    /// The smallest and the largest line number of the marked rows; nullopt when none is
    /// marked.
    std::optional<std::pair<int, int>> markedRange();
    /// After a bulk change of the shown work item: its rows read again, line `gyoNo` current,
    /// the marks cleared, the tree rebuilt.
    void showChanged(int gyoNo);
    int currentLineNo();
    /// The committed lines of the shown work item in line order.
    std::vector<model::LineRow> shownLines();
    int shownWorkItem() const;
    int highestLine();

    documents::EstimateDocument& document_;
    EditorEngine& engine_;
    controls::RecordGrid& grid_;
    LinePostingState& state_;
    Hooks hooks_;
};

} // namespace rova::editor
