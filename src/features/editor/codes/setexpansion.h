#pragma once

#include "features/editor/codes/setmembers.h"
#include "model/engine/enginescope.h"

#include <functional>
#include <vector>

namespace rova::db {
class Table;
}

namespace rova::editor {

struct LinePostingState;

/// Puts the members of a set item on the lines of the shown work item in place of the line
/// that holds the set's code: the lines behind move down by the number of members (less the
/// replaced line), each member is entered as a typed code would be (its line filled from the
/// items master and posted through the before-post handler), its quantity or, for a lump sum
/// (式), its price and cost multiplied by the set count and its multiplier; then the work item
/// is recalculated and shown again.
class SetExpansion {
public:
    /// What the window does around the expansion.
    struct Hooks {
        /// Writes the undo snapshot before the lines change.
        std::function<void()> saveUndoSnapshot;
        /// Shows work item `kouNo` again and makes line `gyoNo` current.
        std::function<void(int kouNo, int gyoNo)> showWorkItem;
        /// Returns the grid to row selection in line mode.
        std::function<void()> endCellEdit;
        /// Writes the automatic backup copy (reporting a failure itself).
        std::function<void()> writeBackup;
    };

    /// `lines`: the window's line cursor, on the line being edited or inserted.
    SetExpansion(
        db::Table& lines, const model::EngineScope& scope, LinePostingState& state, Hooks hooks);

    /// Expands the set on the current line into `members` (as SetMembers gives them) with set
    /// count `count`. Without members it warns and changes nothing. The line table's
    /// after-insert, after-post and after-cancel handlers are off meanwhile.
    void ExpandSetItem(const std::vector<SetMember>& members, double count);

    /// True while an expansion runs (the members' codes are being entered).
    bool active() const { return active_; }

private:
    void makeRoom(int kouNo, int firstMoved, int count);
    void enterMember(const SetMember& member, double count, int lineNo);
    void finish(int kouNo, int lastLine);

    db::Table& lines_;
    model::EngineScope scope_;
    LinePostingState& state_;
    Hooks hooks_;
    bool active_ = false;
};

} // namespace rova::editor
