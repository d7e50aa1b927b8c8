#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/workitemnode.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace rova::model {

struct LineRow;
struct WorkItemRow;

/// The structural edits of an estimate tree: deleting lines with their sub-item trees,
/// copying lines to the line clipboard and pasting them with new line and work-item
/// numbers, renumbering, keeping the ranges of subtotal and tax lines on the same lines, and
/// the work-item tree the editor shows.
class TreeEditing {
public:
    explicit TreeEditing(const EngineScope& scope);

    /// Deletes line `gyoNo` of work item `kouNo`; a reference line takes the referenced work
    /// item, its lines and every work item below it along, except the sub-items (and what is
    /// below them) that a line outside that tree still refers to. Records the range shifts the
    /// deletion causes (applied by ApplyPendingRangeShifts after RenumberLines).
    void DeleteEstimateLine(int kouNo, int gyoNo);
    void MarkRangeShiftsForDelete(int kouNo, int gyoNo);
    /// Numbers the lines of a work item 1, 2, 3, ... in their order.
    void RenumberLines(int kouNo);
    void ApplyPendingRangeShifts(int kouNo);
    /// Moves the ranges of work item `kouNo` for `count` lines inserted at `position`.
    void ShiftRangesForInsert(int kouNo, int count, int position);
    /// Renumbers the stored lines of work item `kouNo` from line `from` on by `count`, from the
    /// last line backwards, making room for lines inserted at `from`.
    void moveLinesDown(int kouNo, int from, int count);

    /// Appends a line, and for a reference line its whole sub-item tree, to the clipboard; a
    /// sub-item on the clipboard already (several lines refer to it) is not copied again.
    void CopyLinesToWork(int kouNo, int gyoNo);
    /// Makes the ranges of the copied range lines of work item `kouNo` relative to the copied
    /// block.
    void RebaseClipboardRanges(int kouNo);
    /// Inserts the clipboard before line `insertAt` of work item `kouNo` (last line + 1
    /// appends), giving pasted sub-items free numbers (a sub-item several clipboard lines refer
    /// to is pasted once and they refer to its new number), then recalculates the work item.
    /// All or nothing: false (after the message) when the work items would exceed 999.
    bool PasteLinesFromWork(int kouNo, int insertAt);

    /// `wanted` when the estimate has no such work item, else the lowest free number from 1
    /// (1000 when none is free).
    int NextFreeWorkItemNo(int wanted);

    /// The sub-item nodes of work item `kouNo`, filled recursively (workItemTreeBelow); a
    /// cyclic estimate is said once per filling, a tree cut at its bound once for the estimate.
    std::vector<WorkItemNode> FillWorkItemTree(int kouNo);

private:
    struct TooManyWorkItems { };

    /// What a walk over a line and the sub-item tree it references does at each step.
    struct LineTreeActions {
        std::function<void(int kouNo, int gyoNo)> line;
        std::function<void(int kouNo)> workItem;
    };

    /// In one transaction: applies `actions` to line `gyoNo` of work item `kouNo` and, for a
    /// reference line, to every line and work item below it (a work item after its lines, each
    /// work item once; none of `skipped` nor what is below only them), then runs `after`.
    /// Nothing when the estimate or the line is missing.
    void walkLineTree(int kouNo, int gyoNo, const LineTreeActions& actions,
        const std::function<void()>& after, const std::set<int>& skipped = {});
    void walkSubItem(int kouNo, const LineTreeActions& actions, WorkItemPath& path);
    /// The sub-items below a reference line that lines outside its tree still refer to: they
    /// stay, with every work item below them, and those whose parent goes move to a work item
    /// whose line still refers to them.
    struct SharedSubItems {
        std::set<int> kept;
        std::map<int, int> newParents;
    };
    SharedSubItems sharedBelow(int kouNo, int gyoNo);
    /// Work item referred to -> the work items whose lines refer to it, all reference lines of
    /// the estimate but line `gyoNo` of `kouNo`.
    std::multimap<int, int> referringWorkItems(int kouNo, int gyoNo);
    void addTree(int kouNo, std::set<int>& items);
    void moveToNewParents(const std::map<int, int>& newParents);
    /// What a paste has done so far: the work items it is inside of and the new number of
    /// each clipboard work item pasted.
    struct PasteWalk {
        WorkItemPath path;
        std::map<int, int> pasted; ///< new numbers of the copied sub-items
    };
    std::vector<LineRow> rangeLines(int kouNo);
    int pastedBlockItem(
        const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems) const;
    void pasteBlock(int kouNo, int start, int sourceItem, bool topBlock,
        const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems,
        PasteWalk& walk);
    void pasteSubItem(const LineRow& clipLine, LineRow& target,
        const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems,
        PasteWalk& walk);

    EngineScope scope_;
};

} // namespace rova::model
