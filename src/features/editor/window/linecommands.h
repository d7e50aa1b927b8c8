#pragma once

#include <functional>
#include <vector>

class QWidget;

namespace rova::controls {
class RecordGrid;
}

namespace rova::documents {
class EstimateDocument;
}

namespace rova::model {
struct EngineScope;
}

namespace rova::editor {

class EditorEngine;
struct LinePostingState;

/// The bulk line operations of an editor window in line mode: copy, cut, delete and paste of
/// the marked lines (or the current one) through the line clipboard that every open estimate
/// shares, marking every line, and the one-level undo that swaps the estimate with the
/// snapshot its last bulk change took. Paste and delete take the snapshot first; each leaves
/// the shown work item on the right line, the tree rebuilt and the backup copy asked for.
class LineCommands {
public:
    /// What the window does around the operations.
    struct Hooks {
        /// Shows work item `kouNo` again and makes its line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItemAt;
        /// Fills the work-item tree again.
        std::function<void()> rebuildTree;
        /// The window dialogs and questions belong to.
        std::function<QWidget*()> owner;
    };

    LineCommands(documents::EstimateDocument& document, EditorEngine& engine,
        controls::RecordGrid& grid, LinePostingState& state, Hooks hooks);

    /// The current line's number (0 when the work item has no lines).
    int currentLineNo() const;

    /// Copies the marked lines (the current one when none is marked), with the sub-item
    /// trees of reference lines, into the line clipboard; once they are in it the marks are
    /// cleared.
    void CopySelectedLines();
    /// Copies the marked lines, then deletes them without asking: one undo step that fills the
    /// clipboard too, so a cut refused leaves the clipboard and the marks as they were.
    void CutSelectedLines();
    /// Deletes the marked lines (or the current one) with their sub-item trees after an undo
    /// snapshot; `ask`: asks "明細を削除しますか？" first (No changes nothing). The ranges of
    /// subtotal and tax lines follow, the lines are renumbered and the totals rolled up. A work
    /// item without lines only beeps.
    void DeleteSelectedLines(bool ask);
    /// Pastes the clipboard before the current line after an undo snapshot; on the last line
    /// the paste option (TFrmPst) chooses between before it and after it. Nothing while more
    /// than one line of the shown work item is marked.
    void pasteLines();
    /// Marks every line of the shown work item.
    void SelectAllLines();
    /// 元に戻す: the estimate and its undo snapshot change places; the page stays on the
    /// shown work item and line (`lineNo`, 0 for none).
    void undoBulkChange(int lineNo);

private:
    /// The line numbers of the marked rows in line order; the current line when no line of
    /// the shown work item is marked.
    std::vector<int> markedLineNumbers();
    /// The lines `lineNumbers` of the shown work item, with the sub-item trees of reference
    /// lines, put into the line clipboard in place of what it held.
    void fillClipboard(model::EngineScope& scope, const std::vector<int>& lineNumbers);
    /// The clipboard holds the lines copied: the marks go, and every window may paste them.
    void clipboardFilled();
    void deleteLines(const std::vector<int>& lineNumbers);
    /// Deletes the lines `lineNumbers` of the shown work item as 削除 does, in one transaction
    /// of the engine's tables; false when the change was refused with its message.
    bool deleteLinesIn(model::EngineScope& scope, const std::vector<int>& lineNumbers);
    /// After a change of the shown work item: its lines read again, line `gyoNo` current, the
    /// tree rebuilt, the backup copy asked for.
    void showChanged(int gyoNo);

    documents::EstimateDocument& document_;
    EditorEngine& engine_;
    controls::RecordGrid& grid_;
    LinePostingState& state_;
    Hooks hooks_;
};

} // namespace rova::editor
