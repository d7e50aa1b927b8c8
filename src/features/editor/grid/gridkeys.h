#pragma once

#include "features/editor/grid/linerowcolours.h"

#include <QString>

#include <functional>

namespace rova::controls {
class RecordGrid;
}

namespace rova::db {
class Table;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::ui {
class StatusPanels;
struct GridDrawCell;
} // namespace rova::ui

namespace rova::editor {

class DetailGrid;
class GridGuides;
class WorkItemNavigator;
struct LinePostingState;

/// The detail grid's keys and column entry: line mode (rows selected, Enter, Ins and Down start
/// a line, Right and Left move through the work items) and table input (cells edited in
/// place), the code cell's switch between work-item numbers and item codes, the key filters,
/// the skip rules, the return to a refused cell, the input guides and the rows' colours.
class GridKeys {
public:
    /// `grid`: the detail grid; `columns`: its columns; `status`: the frame's status panels
    /// (input guides); `guides`: the guide windows beside the grid; `tableInput`: whether
    /// 表形式で入力 is checked.
    GridKeys(controls::RecordGrid& grid, DetailGrid& columns, documents::EstimateDocument& document,
        LinePostingState& state, WorkItemNavigator& navigator, ui::StatusPanels& status,
        GridGuides& guides, std::function<bool()> tableInput);
    /// Takes its handlers off the grid.
    ~GridKeys();
    GridKeys(const GridKeys&) = delete;
    GridKeys& operator=(const GridKeys&) = delete;

    /// Puts its key, key-press, column-enter and cell-drawing handlers on the grid.
    void attach();

    /// After a line was posted or cancelled: in line mode the grid returns to row selection;
    /// the column-enter handler runs.
    void endCellEdit();
    /// ShowInputGuide `guide` in the frame's status bar.
    void showInputGuide(int guide);
    /// The current line refers to a sub-item (its code is a work-item number).
    bool onReferenceLine() const;
    /// 下の階層へ: into the sub-item the current line refers to; an empty one starts editing
    /// its first line at once.
    void enterSubItem();
    /// 表形式で入力 was switched on or off. Switching on while the detail page shows starts
    /// editing the current line as Enter does; off returns the grid to row selection.
    void switchTableInput(bool on, bool detailPageShown);
    /// After a refusal the grid takes the focus back, its current cell in `column` of the
    /// line being edited with the cell's editor open (once the message box has gone).
    void returnToColumn(int column);
    /// What Ctrl+Del runs (DeleteSelectedLines with the question): in line mode, and in table
    /// input while no line is edited.
    void setLineDeletion(std::function<void()> deleteLines)
    {
        deleteLines_ = std::move(deleteLines);
    }
    /// What entering the quantity cell of a subtotal or tax line runs (its range dialog).
    void setRangeLineEntry(std::function<void()> editRange) { editRange_ = std::move(editRange); }
    /// DBGrd1ColEnter: the return to a refused cell, the skip rules, the input guides (also
    /// run when ｶﾞｲﾄﾞ自動表示 is switched on).
    void columnEntered();
    /// The input guide the current column showed when it was entered, shown again (the grid
    /// took the focus back); the column, the line and the guide windows stay as they are.
    void showColumnInputGuide();

private:
    enum class LineStart { EditCurrent, AppendAtEnd, InsertHere };

    // Handlers of the grid.
    /// DBGrd1KeyDown: remembers the key; line mode and cell editing take their keys.
    void handleKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    /// DBGrd1KeyPress: a character the cell's field refuses is dropped with a beep.
    void filterKeyPress(QChar& key);
    /// DBGrd1DrawColumnCell: the row's colours, then the grid's own drawing.
    void drawCell(ui::GridDrawCell& cell);
    /// Whether the current line takes the cell in `column` (the grid asks before editing).
    bool takesCell(int column) const;
    /// DBGrd1DblClick.
    void doubleClicked();

    bool tableInput() const;
    void setCellEditing(bool on);
    void enterGridColumn(int column);
    void cellEditKey(int& key, Qt::KeyboardModifiers modifiers);
    void lineModeKey(int& key, Qt::KeyboardModifiers modifiers);
    void toggleCodeEntryMode();
    bool onLastLine();
    void startLine(LineStart where);
    void returnTo(int& held, int column, int released);
    bool skipsColumn(int column, const QString& field) const;
    void skipColumn(int column);
    void enterOtherColumn(const QString& field);
    void enterCodeColumn();
    void decideCodeEntryMode();

    controls::RecordGrid& grid_;
    DetailGrid& columns_;
    documents::EstimateDocument& document_;
    db::Table& lines_;
    LinePostingState& state_;
    WorkItemNavigator& navigator_;
    ui::StatusPanels& status_;
    GridGuides& guides_;
    std::function<bool()> tableInput_;
    std::function<void()> deleteLines_;
    std::function<void()> editRange_;
    LineRowColours rowColours_;
};

} // namespace rova::editor
