/*
 * Keeps an estimate's header, work items, lines, clipboard copies and calculation formulas in
 * ordered maps and answers the engine's table interface from them. Reads return copies of rows.
 * Updates need an existing row and throw std::out_of_range otherwise, and appends throw
 * std::runtime_error on a taken key, so a duplicate neither overwrites nor vanishes. Per-work-item
 * queries walk the line map in key order, so lines come back sorted by line number. Transactions
 * nest by a depth counter: the outermost begin snapshots all data, a rollback restores it and
 * marks the transaction failed, and the outermost commit restores the snapshot again if any level
 * rolled back.
 */
#include "memoryestimatetables.h"

#include <stdexcept>

namespace rova::test {

using namespace rova::model;

namespace {

// Every line is stored under the key taken from its own fields, so renumbering a row means
// changing gyoNo and storing it again under the new key.
MemoryEstimateTables::LineKey keyOf(const LineRow& row)
{
    return {row.misNo, row.kouNo, row.gyoNo};
}

// Returns a reference into the map so callers overwrite the stored row in place; a missing key
// throws, so an update never creates a row.
template <typename Map, typename Key> auto& existing(Map& map, const Key& key)
{
    const auto it = map.find(key);
    if (it == map.end())
        throw std::out_of_range("no such row");
    return it->second;
}

// emplace leaves an existing entry untouched and reports false; throwing then makes a duplicate
// key fail loudly instead of being dropped.
template <typename Map, typename Key, typename Row>
void appendUnique(Map& map, const Key& key, const Row& row)
{
    if (!map.emplace(key, row).second)
        throw std::runtime_error("key violation");
}

} // namespace

std::optional<HeaderRow> MemoryEstimateTables::header(const QString& misNo)
{
    const auto it = data_.headers.find(misNo);
    return it == data_.headers.end() ? std::nullopt : std::optional(it->second);
}

void MemoryEstimateTables::updateHeader(const HeaderRow& row)
{
    HeaderRow& stored = existing(data_.headers, row.misNo);
    stored = row;
    // The whole row is replaced first; only the amount and cost totals are then cut to currency
    // precision, and every other total is kept exactly as passed.
    for (int p : {TotalsVector::Amount, TotalsVector::Cost})
        stored.totals[p] = toCurrencyValue(row.totals[p]);
}

std::optional<WorkItemRow> MemoryEstimateTables::workItem(const QString& misNo, int kouNo)
{
    const auto it = data_.items.find({misNo, kouNo});
    return it == data_.items.end() ? std::nullopt : std::optional(it->second);
}

std::vector<WorkItemRow> MemoryEstimateTables::workItems(const QString& misNo)
{
    std::vector<WorkItemRow> rows;
    // The map is ordered by estimate number and then work item number, so the result comes out in
    // work item number order.
    for (const auto& [key, row] : data_.items)
        if (key.first == misNo)
            rows.push_back(row);
    return rows;
}

std::vector<WorkItemRow> MemoryEstimateTables::childWorkItems(const QString& misNo, int parent)
{
    std::vector<WorkItemRow> rows;
    // A work item is a child by its stored parent number alone; whether any reference line reaches
    // it is not checked here.
    for (const auto& [key, row] : data_.items)
        if (key.first == misNo && row.oKouNo == parent)
            rows.push_back(row);
    return rows;
}

void MemoryEstimateTables::updateWorkItem(const WorkItemRow& row)
{
    existing(data_.items, ItemKey{row.misNo, row.kouNo}) = row;
}

void MemoryEstimateTables::appendWorkItem(const WorkItemRow& row)
{
    appendUnique(data_.items, ItemKey{row.misNo, row.kouNo}, row);
}

void MemoryEstimateTables::deleteWorkItem(const QString& misNo, int kouNo)
{
    // Erasing an absent key does nothing, and the lines of the work item are left in place.
    data_.items.erase({misNo, kouNo});
}

std::vector<LineRow> MemoryEstimateTables::lines(const QString& misNo, int kouNo)
{
    std::vector<LineRow> rows;
    // Starting at line number INT_MIN finds the first line of the work item even if numbers are
    // zero or negative; the loop ends at the first key of another work item or estimate.
    for (auto it = data_.lines.lower_bound({misNo, kouNo, INT_MIN}); it != data_.lines.end()
         && std::get<0>(it->first) == misNo && std::get<1>(it->first) == kouNo;
         ++it)
        rows.push_back(it->second);
    return rows;
}

std::vector<LineRow> MemoryEstimateTables::rangeLines(const QString& misNo, int kouNo)
{
    std::vector<LineRow> rows = lines(misNo, kouNo);
    std::erase_if(rows, [](const LineRow& row) { return !isRangeLine(row.gyoKu); });
    return rows;
}

std::vector<RangeSpan> MemoryEstimateTables::rangeSpans(const QString& misNo, int kouNo)
{
    std::vector<RangeSpan> spans;
    for (const LineRow& row : rangeLines(misNo, kouNo))
        spans.push_back({row.gyoNo, row.gyoKu, row.rangeFirst(), row.rangeLast()});
    return spans;
}

std::vector<LineRow> MemoryEstimateTables::linesOfKind(const QString& misNo, int kouNo, int kind)
{
    std::vector<LineRow> rows = lines(misNo, kouNo);
    std::erase_if(rows, [kind](const LineRow& row) { return row.gyoKu != kind; });
    return rows;
}

std::optional<LineRow> MemoryEstimateTables::line(const QString& misNo, int kouNo, int gyoNo)
{
    const auto it = data_.lines.find({misNo, kouNo, gyoNo});
    return it == data_.lines.end() ? std::nullopt : std::optional(it->second);
}

std::optional<LineRow> MemoryEstimateTables::referenceLine(const QString& misNo, int kouNo)
{
    // Only a number the reference-code check accepts can be referred to; any other number gives no
    // line without scanning.
    if (!isReferenceCode(kouNo))
        return std::nullopt;
    // The scan runs in key order over every line of the estimate, so the first match is the
    // reference in the lowest work item and, within it, the lowest line number.
    for (const auto& [key, row] : data_.lines)
        if (std::get<0>(key) == misNo && row.code() == kouNo)
            return row;
    return std::nullopt;
}

std::vector<LineRow> MemoryEstimateTables::referenceLines(const QString& misNo, int kouNo)
{
    std::vector<LineRow> rows;
    if (!isReferenceCode(kouNo))
        return rows;
    for (const auto& [key, row] : data_.lines)
        if (std::get<0>(key) == misNo && row.code() == kouNo)
            rows.push_back(row);
    return rows;
}

void MemoryEstimateTables::updateLine(const LineRow& row)
{
    existing(data_.lines, keyOf(row)) = row;
}

void MemoryEstimateTables::appendLine(const LineRow& row)
{
    appendUnique(data_.lines, keyOf(row), row);
}

void MemoryEstimateTables::deleteLine(const QString& misNo, int kouNo, int gyoNo)
{
    data_.lines.erase({misNo, kouNo, gyoNo});
}

void MemoryEstimateTables::renumberLine(const QString& misNo, int kouNo, int from, int to)
{
    // The row is copied out before anything changes, because the erase below would invalidate the
    // reference.
    LineRow row = existing(data_.lines, LineKey{misNo, kouNo, from});
    row.gyoNo = to;
    // Storing under the new number happens before the old one is erased, so a taken target number
    // throws and leaves the original row in place; from equal to to also throws, since the key
    // already exists.
    appendUnique(data_.lines, keyOf(row), row);
    data_.lines.erase({misNo, kouNo, from});
}

void MemoryEstimateTables::clearClipboard()
{
    data_.clipLines.clear();
    data_.clipItems.clear();
}

void MemoryEstimateTables::copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo)
{
    const LineRow& row = existing(data_.lines, LineKey{misNo, kouNo, gyoNo});
    // Clipboard lines keep their source key, so copying the same line twice without clearing
    // throws.
    appendUnique(data_.clipLines, keyOf(row), row);
}

void MemoryEstimateTables::copyWorkItemToClipboard(const QString& misNo, int kouNo)
{
    // A work item without a row is skipped without error.
    if (const auto row = workItem(misNo, kouNo))
        appendUnique(data_.clipItems, ItemKey{misNo, kouNo}, *row);
}

std::vector<LineRow> MemoryEstimateTables::clipboardLines()
{
    std::vector<LineRow> rows;
    for (const auto& [key, row] : data_.clipLines)
        rows.push_back(row);
    return rows;
}

std::vector<WorkItemRow> MemoryEstimateTables::clipboardWorkItems()
{
    std::vector<WorkItemRow> rows;
    for (const auto& [key, row] : data_.clipItems)
        rows.push_back(row);
    return rows;
}

void MemoryEstimateTables::updateClipboardLine(const LineRow& row)
{
    existing(data_.clipLines, keyOf(row)) = row;
}

void MemoryEstimateTables::appendLineFromClipboard(const LineRow&, const LineRow& target)
{
    // The source row is ignored; the target row is stored as an ordinary line append.
    appendLine(target);
}

void MemoryEstimateTables::appendWorkItemFromClipboard(
    const WorkItemRow& source, const WorkItemRow& target)
{
    // Everything else is copied from the source, while the estimate number, work item number, flag
    // and parent number come from the target, placing the copy in the tree.
    WorkItemRow row = source;
    row.misNo = target.misNo;
    row.kouNo = target.kouNo;
    row.flg = target.flg;
    row.oKouNo = target.oKouNo;
    appendWorkItem(row);
}

void MemoryEstimateTables::deleteEstimateRows(const QString& misNo)
{
    // Clipboard rows and formulas are not tied to an estimate number and stay.
    data_.headers.erase(misNo);
    std::erase_if(data_.items, [&](const auto& entry) { return entry.first.first == misNo; });
    std::erase_if(
        data_.lines, [&](const auto& entry) { return std::get<0>(entry.first) == misNo; });
}

std::optional<CalcFormula> MemoryEstimateTables::calcFormula(int itemKind, int code)
{
    const auto it = data_.formulas.find({itemKind, code});
    return it == data_.formulas.end() ? std::nullopt : std::optional(it->second);
}

void MemoryEstimateTables::beginTransaction()
{
    // Only the outermost begin takes a snapshot and clears the failure mark, so nested begins all
    // share one restore point.
    if (depth_++ == 0) {
        snapshot_ = data_;
        failed_ = false;
    }
}

void MemoryEstimateTables::commitTransaction()
{
    // A commit at an inner level does nothing; the outermost commit undoes everything if any
    // rollback happened since the outermost begin.
    if (--depth_ == 0 && failed_)
        data_ = snapshot_;
}

void MemoryEstimateTables::rollbackTransaction()
{
    // The restore happens at once, even inside a nested transaction; the failure mark then makes
    // the outermost commit restore again, discarding whatever the outer levels wrote after this
    // rollback.
    data_ = snapshot_;
    failed_ = true;
    --depth_;
}

} // namespace rova::test
