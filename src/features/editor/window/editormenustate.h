#pragma once

#include <QString>

namespace rova::editor {

/// The switches an estimate window keeps and its menus show checked.
struct EditorSwitches {
    bool tableInput = false; ///< 表形式で入力 (MnDEdit)
    bool autoMaster = false; ///< ｵｰﾄﾏｽﾀ (MnAuto), as the frame's button
    bool compoundEdit = false; ///< 複合単価一括修正 (MnFuEdit)
    bool compoundPrices = false; ///< 複合単価 (MnFuk)
    int pattern = 0; ///< 明細表示切換: 0 通常, 1 to 5 the user patterns
};

/// What the 編集 commands work on: the focused text box, the grid's lines (line mode), the
/// grid's cell editor (表形式で入力) or, off the detail page with no text box, nothing.
enum class EditTarget { None, Text, Lines, Cells };

/// The facts the 編集 commands' rules read about their target.
struct EditFacts {
    EditTarget target = EditTarget::None;
    bool undoSnapshot = false; ///< the estimate's undo snapshot is ready
    bool clipboardText = false; ///< the clipboard holds text
    // The text box.
    bool textCanUndo = false;
    bool textSelected = false;
    bool textReadOnly = false;
    // The grid in line mode.
    int currentLineNo = 0; ///< 0: no current line
    int markedLines = 0; ///< lines of the shown work item marked in the grid
    bool lineClipboard = false; ///< copied lines wait to be pasted
    // The grid's cell editor.
    bool cellEditorOpen = false;
    bool cellCanUndo = false;
    bool cellSelected = false;
};

/// One snapshot of an estimate window, all its menu rules read: a plain value, so that the
/// rules are functions a test can ask without a window.
struct EditorMenuState {
    enum class Page { Cover, Details, MaterialTotals };
    Page page = Page::Cover;
    bool browsing = true; ///< no line is being edited
    bool hasLines = false; ///< the shown work item has lines
    int kind = 0; ///< the current line's kind
    int code = 0; ///< the current line's code
    int lineNo = 0; ///< the current line's number
    bool onReferenceLine = false; ///< the current line refers to a sub-item
    int shownWorkItem = 0; ///< the work item the detail page shows (0 the top level)
    bool gridFocused = false; ///< the detail grid has the focus
    QString column; ///< the field of the grid's selected column
    bool invoice = false; ///< the print title is 請求書
    int taxMode = 0; ///< fZSyori
    int paymentInputMode = 0; ///< fNyuKu
    bool orderPrintable = false; ///< the material totals page prints its 発注書 (a supplier chosen)
    bool materialPriceChangeable = false; ///< the material totals' row has a price to change
    bool breakdownApplies = false; ///< the shown work item is below the top level
    bool breakdownPrinted = true; ///< its breakdown is printed
    EditorSwitches switches;
    EditFacts edit;

    bool detailPage() const { return page == Page::Details; }
    bool lineMode() const { return !switches.tableInput; }
};

} // namespace rova::editor
