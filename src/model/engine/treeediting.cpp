#include "model/engine/treeediting.h"

#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/totalsrollup.h"

#include <algorithm>
#include <set>

namespace rova::model {

namespace {

const WorkItemRow* findWorkItem(const std::vector<WorkItemRow>& rows, int kouNo)
{
    const auto it = std::find_if(
        rows.begin(), rows.end(), [kouNo](const WorkItemRow& r) { return r.kouNo == kouNo; });
    return it == rows.end() ? nullptr : &*it;
}

/// A range bound moved into the copied block: negative becomes 1, 0 stays 0.
int rebasedBound(int value)
{
    return value < 0 ? 1 : value;
}

QString nodeText(const LineRow& line)
{
    QString text = QString::number(line.code()).leftJustified(3, u' ');
    if (!line.mei.isEmpty())
        text += u' ' + line.mei;
    return text;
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
    walkLineTree(kouNo, gyoNo,
        {[&](int item, int line) { scope_.tables.deleteLine(misNo, item, line); },
            [&](int item) { scope_.tables.deleteWorkItem(misNo, item); }},
        [&] { MarkRangeShiftsForDelete(kouNo, gyoNo); });
}

void TreeEditing::walkLineTree(
    int kouNo, int gyoNo, const LineTreeActions& actions, const std::function<void()>& after)
{
    const QString& misNo = scope_.context.misNo;
    if (!scope_.tables.header(misNo))
        return;
    const auto line = scope_.tables.line(misNo, kouNo, gyoNo);
    if (!line)
        return;
    runInTransaction(scope_, [&] {
        actions.line(kouNo, gyoNo);
        if (line->isReference()) {
            VisitedWorkItems visited;
            visited.enter(kouNo);
            walkSubItem(line->code(), actions, visited);
            actions.workItem(line->code());
        }
        if (after)
            after();
    });
}

void TreeEditing::walkSubItem(int kouNo, const LineTreeActions& actions, VisitedWorkItems& visited)
{
    visited.enter(kouNo);
    for (const LineRow& line : scope_.tables.lines(scope_.context.misNo, kouNo)) {
        if (line.isReference()) {
            walkSubItem(line.code(), actions, visited);
            actions.workItem(line.code());
        }
        actions.line(kouNo, line.gyoNo);
    }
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
    walkLineTree(kouNo, gyoNo,
        {[&](int item, int line) { scope_.tables.copyLineToClipboard(misNo, item, line); },
            [&](int item) { scope_.tables.copyWorkItemToClipboard(misNo, item); }},
        {});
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
        const int first = rebasedBound(line.rangeFirst() + shift);
        const int last = rebasedBound(line.rangeLast() + shift);
        line.setRange(first, std::max(first, last));
        scope_.tables.updateClipboardLine(line);
    }
}

int TreeEditing::NextFreeWorkItemNo(int wanted)
{
    std::set<int> used;
    for (const WorkItemRow& row : scope_.tables.workItems(scope_.context.misNo))
        used.insert(row.kouNo);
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
    if (clipLines.empty())
        return false;
    const auto items = scope_.tables.workItems(scope_.context.misNo);
    const auto subItems = std::count_if(
        items.begin(), items.end(), [](const WorkItemRow& r) { return r.kouNo != 0; });
    if (subItems + static_cast<long>(clipItems.size()) > MaxWorkItemNo) {
        scope_.services.warnYesOnly(TooManyWorkItemsMessage.toString());
        return false;
    }
    const int sourceItem = pastedBlockItem(clipLines, clipItems);
    const int blockSize = static_cast<int>(std::count_if(clipLines.begin(), clipLines.end(),
        [sourceItem](const LineRow& l) { return l.kouNo == sourceItem; }));
    TablesTransaction transaction(scope_.tables);
    try {
        ShiftRangesForInsert(kouNo, blockSize, insertAt);
        moveLinesDown(kouNo, insertAt, blockSize);
        VisitedWorkItems visited;
        pasteBlock(kouNo, insertAt, sourceItem, true, clipLines, clipItems, visited);
    } catch (const TooManyWorkItems&) {
        transaction.rollback();
        scope_.services.warnYesOnly(TooManyWorkItemsMessage.toString());
        return false;
    } catch (const CyclicEstimate&) {
        transaction.rollback();
        scope_.services.warn(CyclicEstimateMessage.toString());
        return false;
    }
    FormulaLines(scope_).RecalcFormulaLines(kouNo, FormulaLineSelection::AutomaticOnly, 0);
    TotalsRollup rollup(scope_);
    rollup.RecalcSubtotalAndTaxLines(kouNo);
    rollup.RecalcWorkItemTotals(kouNo);
    transaction.commit();
    return true;
}

int TreeEditing::pastedBlockItem(
    const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems) const
{
    int item = clipLines.front().kouNo;
    std::set<int> seen;
    while (const WorkItemRow* row = findWorkItem(clipItems, item)) {
        if (!seen.insert(item).second)
            break;
        item = row->oKouNo;
    }
    return item;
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
    VisitedWorkItems& visited)
{
    visited.enter(sourceItem);
    int number = start;
    for (const LineRow& clipLine : clipLines) {
        if (clipLine.kouNo != sourceItem)
            continue;
        LineRow target = clipLine;
        target.misNo = scope_.context.misNo;
        target.kouNo = kouNo;
        target.gyoNo = number++;
        if (topBlock && isRangeLine(target.gyoKu))
            target.setRange(target.rangeFirst() + start - 1, target.rangeLast() + start - 1);
        if (target.isReference())
            pasteSubItem(clipLine, target, clipLines, clipItems, visited);
        else
            scope_.tables.appendLineFromClipboard(clipLine, target);
    }
}

void TreeEditing::pasteSubItem(const LineRow& clipLine, LineRow& target,
    const std::vector<LineRow>& clipLines, const std::vector<WorkItemRow>& clipItems,
    VisitedWorkItems& visited)
{
    const int newNo = NextFreeWorkItemNo(clipLine.code());
    if (newNo > MaxWorkItemNo)
        throw TooManyWorkItems{};
    target.hinCD = QString::number(newNo);
    target.sHin = newNo;
    scope_.tables.appendLineFromClipboard(clipLine, target);
    WorkItemRow row;
    row.misNo = scope_.context.misNo;
    row.kouNo = newNo;
    row.flg = 1;
    row.oKouNo = target.kouNo;
    const WorkItemRow* source = findWorkItem(clipItems, clipLine.code());
    scope_.tables.appendWorkItemFromClipboard(source ? *source : WorkItemRow{}, row);
    pasteBlock(newNo, 1, clipLine.code(), false, clipLines, clipItems, visited);
}

std::vector<WorkItemNode> TreeEditing::FillWorkItemTree(int kouNo)
{
    std::vector<WorkItemNode> nodes;
    VisitedWorkItems visited;
    bool cyclic = false;
    fillTree(kouNo, nodes, visited, cyclic);
    if (cyclic)
        scope_.services.warn(CyclicEstimateMessage.toString());
    return nodes;
}

void TreeEditing::fillTree(
    int kouNo, std::vector<WorkItemNode>& nodes, VisitedWorkItems& visited, bool& cyclic)
{
    if (visited.contains(kouNo)) {
        cyclic = true;
        return;
    }
    visited.enter(kouNo);
    const QString& misNo = scope_.context.misNo;
    for (const LineRow& line : scope_.tables.lines(misNo, kouNo)) {
        if (!line.isReference())
            continue;
        WorkItemNode node;
        node.kouNo = line.code();
        node.text = nodeText(line);
        const auto item = scope_.tables.workItem(misNo, node.kouNo);
        if (item && item->prtFlg == 1)
            node.imageIndex = node.selectedIndex = WorkItemNode::NotPrintedImage;
        fillTree(node.kouNo, node.children, visited, cyclic);
        nodes.push_back(std::move(node));
    }
}

} // namespace rova::model
