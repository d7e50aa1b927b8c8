#pragma once

#include "documents/undostep.h"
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
/// is recalculated and shown again. The set count is kept as a typed quantity is (three
/// decimals), and so is each member's quantity.
///
/// The expansion is one undo step: every member and the work item's totals go through or none
/// does. Anything refused on the way (an amount or a total beyond the money range, a number its
/// field cannot hold) takes it all back: the lines, the line in edit (with the code not taken),
/// the window's editing state and the undo of the change before stay as they were, and the
/// refusal passes on for its message.
class SetExpansion {
public:
    /// What the window does around the expansion.
    struct Hooks {
        /// Runs the expansion as one step of 元に戻す; without it, in one transaction.
        documents::UndoStep undoStep;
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
    /// Writes the members as one undo step, taken back whole when anything is refused;
    /// returns the number of the last member's line.
    int insertMembersWhole(const std::vector<SetMember>& members, double count);
    int insertMembers(const std::vector<SetMember>& members, double count);
    void makeRoom(int kouNo, int firstMoved, int count);
    void enterMember(const SetMember& member, double count, int lineNo);
    void recalculate(int kouNo);
    void show(int kouNo, int lastLine);

    db::Table& lines_;
    model::EngineScope scope_;
    LinePostingState& state_;
    Hooks hooks_;
    bool active_ = false;
};

} // namespace rova::editor
