/*
 * Edits an estimate's line tree: deleting a line together with the sub-items its reference leads
 * to, copying a line and its sub-tree to the clipboard, pasting a clipboard block under new
 * work-item numbers, and keeping the bounds of subtotal and tax range lines right as lines move.
 * walkLineTree acts on the starting line and, for a reference line, on every sub-item below it
 * depth-first within one transaction, visiting each sub-item once. Deletion only marks pending
 * bound shifts in mKake[0] and mKake[1] of range lines; ApplyPendingRangeShifts turns them into
 * bounds and clears them, and RenumberLines closes gaps in line numbers. Paste shifts ranges and
 * moves lines down first, then writes the block and rolls totals up through ArrivingLines before
 * committing.
 */
#include "model/engine/treeediting.h"

#include "model/engine/arrivinglines.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/referencelines.h"
#include "model/engine/workitemtree.h"

#include <algorithm>
#include <set>

namespace rova::model {

namespace {

// Returns a pointer into `rows`, usable only while that vector lives, or null when no row has the
// number.
const WorkItemRow* findWorkItem(const std::vector<WorkItemRow>& rows, int kouNo)
{
    const auto it = std::find_if(
        rows.begin(), rows.end(), [kouNo](const WorkItemRow& r) { return r.kouNo == kouNo; });
    return it == rows.end() ? nullptr : &*it;
}

/// A range bound moved by `shift` lines: a bound that names a line still names one, line 1 at
/// the least (a range reaching before a copied block starts at its first line); a bound left at
/// 0 names no line and stays 0.
int movedBound(int bound, int shift)
{
    // Example: bound 3 moved by -4 gives 1, bound 5 moved by 2 gives 7.
    return bound == 0 ? 0 : std::max(1, bound + shift);
}

} // namespace

TreeEditing::TreeEditing(const EngineScope& scope)
    : scope_(scope)
{
}

std::vector<LineRow> TreeEditing::rangeLines(int kouNo)
{
    return scope_.tables.rangeLines(scope_.context.misNo, kouNo);
}

void TreeEditing::DeleteEstimateLine(int kouNo, int gyoNo)
{
    const QString& misNo = scope_.context.misNo;
    // Shared sub-items are found before anything is deleted, because the search reads the lines
    // and work items the walk removes.
    const SharedSubItems shared = sharedBelow(kouNo, gyoNo);
    walkLineTree(
        kouNo, gyoNo,
        {[&](int item, int line) { scope_.tables.deleteLine(misNo, item, line); },
            [&](int item) { scope_.tables.deleteWorkItem(misNo, item); }},
        [&] {
            MarkRangeShiftsForDelete(kouNo, gyoNo);
            moveToNewParents(shared.newParents);
        },
        shared.kept);
}

// For a deleted reference line, collects every work item reachable from its sub-item, then keeps
// (with their own trees) those that a work item outside the deleted tree still refers to; each
// kept item whose parent is being deleted gets the first staying referrer as its new parent.
TreeEditing::SharedSubItems TreeEditing::sharedBelow(int kouNo, int gyoNo)
{
    SharedSubItems shared;
    const QString& misNo = scope_.context.misNo;
    const auto deleted = scope_.tables.line(misNo, kouNo, gyoNo);
    // A missing line or one that is not a reference shares nothing, so the walk deletes only that
    // line.
    if (!deleted || !deleted->isReference())
        return shared;
    std::set<int> tree;
    addTree(deleted->code(), tree);
    const std::multimap<int, int> referrers = referringWorkItems(kouNo, gyoNo);
    for (const auto& [code, item] : referrers)
        if (tree.count(code) && !tree.count(item))
            addTree(code, shared.kept);
    // A work item stays when it lies outside the deleted tree or was kept.
    const auto stays = [&](int item) { return !tree.count(item) || shared.kept.count(item); };
    for (int item : shared.kept) {
        const auto row = scope_.tables.workItem(misNo, item);
        if (!row || stays(row->oKouNo))
            continue;
        const auto [first, last] = referrers.equal_range(item);
        const auto parent
            = std::find_if(first, last, [&](const auto& r) { return stays(r.second); });
        // A kept item with no staying referrer keeps its old oKouNo.
        if (parent != last)
            shared.newParents.emplace(item, parent->second);
    }
    return shared;
}

std::multimap<int, int> TreeEditing::referringWorkItems(int kouNo, int gyoNo)
{
    std::multimap<int, int> referrers;
    // Keys are the referred sub-item numbers and values the work items holding the reference
    // lines; the line being deleted is left out, so it cannot keep its own sub-item alive.
    for (const auto& [code, lines] : referenceLinesOf(scope_.tables, scope_.context.misNo))
        for (const LineRow& line : lines)
            if (!(line.kouNo == kouNo && line.gyoNo == gyoNo))
                referrers.emplace(code, line.kouNo);
    return referrers;
}

// A cycle ends where it meets a work item already in `items`.
void TreeEditing::addTree(int kouNo, std::set<int>& items)
{
    // insert fails for a work item already collected, which ends both cycles and repeated visits
    // through shared sub-items.
    if (!items.insert(kouNo).second)
        return;
    for (const LineRow& line : scope_.tables.lines(scope_.context.misNo, kouNo))
        if (line.isReference())
            addTree(line.code(), items);
}

void TreeEditing::moveToNewParents(const std::map<int, int>& newParents)
{
    for (const auto& [item, parent] : newParents)
        if (auto row = scope_.tables.workItem(scope_.context.misNo, item)) {
            row->oKouNo = parent;
            scope_.tables.updateWorkItem(*row);
        }
}

void TreeEditing::walkLineTree(int kouNo, int gyoNo, const LineTreeActions& actions,
    const std::function<void()>& after, const std::set<int>& skipped)
{
    const QString& misNo = scope_.context.misNo;
    // Without a header or the line itself nothing is done and no transaction is opened.
    if (!scope_.tables.header(misNo))
        return;
    const auto line = scope_.tables.line(misNo, kouNo, gyoNo);
    if (!line)
        return;
    runInTransaction(scope_, [&] {
        actions.line(kouNo, gyoNo);
        if (line->isReference()) {
            WorkItemPath path;
            // Skipped items are marked visited up front, so walkSubItem returns at once for them
            // and for their sub-trees.
            for (int item : skipped)
                path.firstVisit(item);
            // The held value keeps the starting work item entered while its sub-item is walked.
            const auto inside = path.enter(kouNo);
            walkSubItem(line->code(), actions, path);
        }
        if (after)
            after();
    });
}

// A sub-item the walk has met already (or was told to skip) is left alone.
void TreeEditing::walkSubItem(int kouNo, const LineTreeActions& actions, WorkItemPath& path)
{
    const auto inside = path.enter(kouNo);
    if (!path.firstVisit(kouNo))
        return;
    // Each referred sub-item is walked before the line referring to it is acted on, and the work
    // item itself comes last, so deletion removes the contents of a sub-item before the line and
    // row that lead to it.
    for (const LineRow& line : scope_.tables.lines(scope_.context.misNo, kouNo)) {
        if (line.isReference())
            walkSubItem(line.code(), actions, path);
        actions.line(kouNo, line.gyoNo);
    }
    actions.workItem(kouNo);
}

void TreeEditing::MarkRangeShiftsForDelete(int kouNo, int gyoNo)
{
    for (LineRow& range : rangeLines(kouNo)) {
        if (range.gyoNo == gyoNo || range.rangeLast() < gyoNo)
            continue;
        if (gyoNo < range.rangeFirst())
            range.mKake[0] -= 1;
        range.mKake[1] -= 1;
        scope_.tables.updateLine(range);
    }
}

void TreeEditing::RenumberLines(int kouNo)
{
    const QString& misNo = scope_.context.misNo;
    TablesTransaction transaction(scope_.tables);
    int number = 0;
    for (const LineRow& line : scope_.tables.lines(misNo, kouNo))
        if (line.gyoNo != ++number)
            scope_.tables.renumberLine(misNo, kouNo, line.gyoNo, number);
    transaction.commit();
}

void TreeEditing::ApplyPendingRangeShifts(int kouNo)
{
    for (LineRow& range : rangeLines(kouNo)) {
        // Lines with no pending shift are left untouched; bounds are clamped at 0 and both
        // counters cleared, so applying again moves nothing.
        if (range.mKake[0] == 0 && range.mKake[1] == 0)
            continue;
        range.setRange(std::max(0, range.rangeFirst() + static_cast<int>(range.mKake[0])),
            std::max(0, range.rangeLast() + static_cast<int>(range.mKake[1])));
        range.mKake[0] = 0;
        range.mKake[1] = 0;
        scope_.tables.updateLine(range);
    }
}

void TreeEditing::ShiftRangesForInsert(int kouNo, int count, int position)
{
    for (LineRow& range : rangeLines(kouNo)) {
        const int last = range.rangeLast();
        const bool follows = range.gyoNo == last + 1;
        if (last < position && !(follows && last + 1 >= position))
            continue;
        const int first = range.rangeFirst();
        range.setRange(position < first ? first + count : first, last + count);
        scope_.tables.updateLine(range);
    }
}

void TreeEditing::CopyLinesToWork(int kouNo, int gyoNo)
{
    const QString& misNo = scope_.context.misNo;
    std::set<int> copied;
    // Sub-items of this estimate already on the clipboard are passed as skipped, so each is copied
    // once.
    for (const WorkItemRow& item : scope_.tables.clipboardWorkItems())
        if (item.misNo == misNo)
            copied.insert(item.kouNo);
    walkLineTree(kouNo, gyoNo,
        {[&](int item, int line) { scope_.tables.copyLineToClipboard(misNo, item, line); },
            [&](int item) { scope_.tables.copyWorkItemToClipboard(misNo, item); }},
        {}, copied);
}

void TreeEditing::RebaseClipboardRanges(int kouNo)
{
    int n = 0;
    for (LineRow& line : scope_.tables.clipboardLines()) {
        if (line.misNo != scope_.context.misNo || line.kouNo != kouNo)
            continue;
        const int shift = ++n - line.gyoNo;
        if (!isRangeLine(line.gyoKu))
            continue;
        const int first = movedBound(line.rangeFirst(), shift);
        const int last = movedBound(line.rangeLast(), shift);
        line.setRange(first, std::max(first, last));
        scope_.tables.updateClipboardLine(line);
    }
}

int TreeEditing::NextFreeWorkItemNo(int wanted)
{
    std::set<int> used;
    for (const WorkItemRow& row : scope_.tables.workItems(scope_.context.misNo))
        used.insert(row.kouNo);
    // The wanted number is used when free and within 1 to MaxWorkItemNo; otherwise the lowest free
    // one; MaxWorkItemNo + 1 means none is free, which pasteSubItem turns into TooManyWorkItems.
    if (wanted >= 1 && wanted <= MaxWorkItemNo && !used.count(wanted))
        return wanted;
    for (int n = 1; n <= MaxWorkItemNo; ++n)
        if (!used.count(n))
            return n;
    return MaxWorkItemNo + 1;
}

bool TreeEditing::PasteLinesFromWork(int kouNo, int insertAt)
{
    const std::vector<LineRow> clipLines = scope_.tables.clipboardLines();
    const std::vector<WorkItemRow> clipItems = scope_.tables.clipboardWorkItems();
    // An empty clipboard writes nothing and returns false.
    if (clipLines.empty())
        return false;
    const auto items = scope_.tables.workItems(scope_.context.misNo);
    const auto subItems = std::count_if(
        items.begin(), items.end(), [](const WorkItemRow& r) { return r.kouNo != 0; });
    // Work item 0 is not counted; the check is made before any write, so a refused paste changes
    // nothing.
    if (subItems + static_cast<long>(clipItems.size()) > MaxWorkItemNo) {
        scope_.services.warnYesOnly(TooManyWorkItemsMessage.toString());
        return false;
    }
    const int sourceItem = pastedBlockItem(clipLines, clipItems);
    // Only lines of the top block occupy line numbers in kouNo; sub-item lines go into new work
    // items.
    const int blockSize = static_cast<int>(std::count_if(clipLines.begin(), clipLines.end(),
        [sourceItem](const LineRow& l) { return l.kouNo == sourceItem; }));
    TablesTransaction transaction(scope_.tables);
    PasteWalk walk;
    try {
        // Ranges are shifted and lines moved down before the block is written, so numbers from
        // insertAt are free for the pasted lines.
        ShiftRangesForInsert(kouNo, blockSize, insertAt);
        moveLinesDown(kouNo, insertAt, blockSize);
        pasteBlock(kouNo, insertAt, sourceItem, true, clipLines, clipItems, walk);
    } catch (const TooManyWorkItems&) {
        // Rolling back also undoes the range shifts, the moved lines and any sub-items written
        // before the failure.
        transaction.rollback();
        scope_.services.warnYesOnly(TooManyWorkItemsMessage.toString());
        return false;
    } catch (const CyclicEstimate&) {
        transaction.rollback();
        scope_.services.warn(CyclicEstimateMessage.toString());
        return false;
    }
    // A line copied in another window may come at another tax rate or mode: its write settled
    // it (the settling step every line passes), so a pasted sub-item takes its totals afresh.
    std::set<int> pasted;
    for (const auto& [source, newNo] : walk.pasted)
        pasted.insert(newNo);
    ArrivingLines(scope_).RollUp(kouNo, pasted);
    transaction.commit();
    return true;
}

// The work item of the clipboard lines that no copied work-item row stands for: every copied
// sub-item has its row. (Its parent cannot lead there: a sub-item several lines refer to keeps
// the parent of its first line, which may lie outside the copied block.)
int TreeEditing::pastedBlockItem(
    const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems) const
{
    // Falls back to the first line's work item when every clipboard line has a copied work-item
    // row.
    for (const LineRow& line : clipLines)
        if (!findWorkItem(clipItems, line.kouNo))
            return line.kouNo;
    return clipLines.front().kouNo;
}

void TreeEditing::moveLinesDown(int kouNo, int from, int count)
{
    const QString& misNo = scope_.context.misNo;
    const std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (auto it = lines.rbegin(); it != lines.rend() && it->gyoNo >= from; ++it)
        scope_.tables.renumberLine(misNo, kouNo, it->gyoNo, it->gyoNo + count);
}

void TreeEditing::pasteBlock(int kouNo, int start, int sourceItem, bool topBlock,
    const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems,
    PasteWalk& walk)
{
    // The source item stays on the path while its lines are pasted, so a reference back into it is
    // found as a cycle.
    const auto inside = walk.path.enter(sourceItem);
    int number = start;
    for (const LineRow& clipLine : clipLines) {
        if (clipLine.kouNo != sourceItem)
            continue;
        LineRow target = clipLine;
        target.misNo = scope_.context.misNo;
        target.kouNo = kouNo;
        target.gyoNo = number++;
        if (topBlock && isRangeLine(target.gyoKu))
            target.setRange(movedBound(target.rangeFirst(), start - 1),
                movedBound(target.rangeLast(), start - 1));
        if (target.isReference()) {
            pasteSubItem(clipLine, target, clipLines, clipItems, walk);
            continue;
        }
        scope_.tables.appendLineFromClipboard(clipLine, target);
    }
}

// A sub-item pasted already (another clipboard line refers to it) is referred to by its new
// number; one the paste is inside of refers back to itself.
void TreeEditing::pasteSubItem(const LineRow& clipLine, LineRow& target,
    const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems,
    PasteWalk& walk)
{
    const int sourceNo = clipLine.code();
    if (walk.path.contains(sourceNo))
        throw CyclicEstimate{sourceNo};
    const auto pasted = walk.pasted.find(sourceNo);
    // A sub-item met again takes the number it was given; a new one keeps its clipboard number
    // when that is free.
    const int newNo = pasted != walk.pasted.end() ? pasted->second : NextFreeWorkItemNo(sourceNo);
    if (newNo > MaxWorkItemNo)
        throw TooManyWorkItems{};
    // The reference line's code is set to the new work-item number in both hinCD and sHin.
    target.hinCD = QString::number(newNo);
    target.sHin = newNo;
    scope_.tables.appendLineFromClipboard(clipLine, target);
    if (pasted != walk.pasted.end())
        return;
    walk.pasted.emplace(sourceNo, newNo);
    WorkItemRow row;
    row.misNo = scope_.context.misNo;
    row.kouNo = newNo;
    // The new row takes the clipboard row's other values when one exists, or a default row
    // otherwise, with flag 1 and the work item the line is pasted into as its parent.
    row.flg = 1;
    row.oKouNo = target.kouNo;
    const WorkItemRow* source = findWorkItem(clipItems, sourceNo);
    scope_.tables.appendWorkItemFromClipboard(source ? *source : WorkItemRow{}, row);
    pasteBlock(newNo, 1, sourceNo, false, clipLines, clipItems, walk);
}

std::vector<WorkItemNode> TreeEditing::FillWorkItemTree(int kouNo)
{
    WorkItemTree tree = workItemTreeBelow(scope_.tables, scope_.context.misNo, kouNo);
    // Warnings do not stop the call; the nodes found are returned even for a cyclic or cut tree.
    if (tree.cyclic)
        scope_.services.warn(CyclicEstimateMessage.toString());
    if (tree.cut)
        scope_.services.warnOnce(WorkItemTreeCutMessage.toString());
    return std::move(tree.nodes);
}

} // namespace rova::model
