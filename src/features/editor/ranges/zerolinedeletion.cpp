#include "features/editor/ranges/zerolinedeletion.h"

#include "features/editor/ranges/rangelineshift.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"

#include <optional>
#include <set>
#include <vector>

namespace rova::editor {

namespace {

// Lines of these kinds stay even when they meet the conditions.
bool keptKind(int kind)
{
    return kind == model::LineTax || kind == model::LineSubtotal || kind == model::LineNote
        || kind == model::LineItemTitle;
}

bool meets(const model::LineRow& line, ZeroLineConditions conditions)
{
    // Either enabled condition is enough; the unit price is read from its decimal text.
    return (conditions.zeroQuantity && line.estimateQuantity() == 0)
        || (conditions.zeroPrice && model::decimalTextValue(line.mTan) == 0);
}

class ZeroLineDeletion {
public:
    ZeroLineDeletion(model::EstimateTables& tables, const QString& key, ZeroLineConditions conditions)
        : tables_(tables)
        , key_(key)
        , conditions_(conditions)
    {
    }

    bool run(int kouNo);

private:
    void follow(std::vector<RangeLineShift>& entries, int gyoNo) const;
    bool settleRanges(int kouNo, std::vector<RangeLineShift>& entries);

    model::EstimateTables& tables_;
    const QString key_;
    const ZeroLineConditions conditions_;
    std::set<int> visited_;
    bool anyDeleted_ = false;
};

void ZeroLineDeletion::follow(std::vector<RangeLineShift>& entries, int gyoNo) const
{
    for (RangeLineShift& entry : entries)
        entry.follow(gyoNo);
}

bool ZeroLineDeletion::run(int kouNo)
{
    // A work item already walked does no work and returns the flag gathered so far, so circular
    // references end.
    if (!visited_.insert(kouNo).second)
        return anyDeleted_;
    // The loop runs over this copy while deletions go to the tables; line numbers stay the old
    // ones until the renumbering at the end, so each deleteLine still finds its line.
    const std::vector<model::LineRow> lines = tables_.lines(key_, kouNo);
    std::vector<RangeLineShift> entries;
    for (const model::LineRow& line : lines)
        if (model::isRangeLine(line.gyoKu))
            entries.emplace_back(line.gyoNo, line.rangeFirst(), line.rangeLast());
    bool deleted = false;
    for (const model::LineRow& line : lines) {
        // Reference lines are never deleted themselves; the sub-item's result shows only through
        // anyDeleted_.
        if (line.isReference()) {
            run(line.code());
        } else if (!keptKind(line.gyoKu) && meets(line, conditions_)) {
            follow(entries, line.gyoNo);
            tables_.deleteLine(key_, kouNo, line.gyoNo);
            deleted = true;
        }
    }
    // settleRanges is written first so it runs even when a line was already deleted.
    deleted = settleRanges(kouNo, entries) || deleted;
    if (deleted) {
        int number = 0;
        for (const model::LineRow& line : tables_.lines(key_, kouNo))
            if (line.gyoNo != ++number)
                tables_.renumberLine(key_, kouNo, line.gyoNo, number);
        anyDeleted_ = true;
    }
    return anyDeleted_;
}

// A range line left covering nothing goes like any other line: the ranges after it move up.
bool ZeroLineDeletion::settleRanges(int kouNo, std::vector<RangeLineShift>& entries)
{
    bool deleted = false;
    // A removal can leave another range empty, including one already passed in this sweep, so
    // sweeps repeat until one removes nothing.
    for (bool again = true; again;) {
        again = false;
        for (RangeLineShift& entry : entries) {
            if (entry.deleted || !entry.empty())
                continue;
            entry.deleted = true;
            follow(entries, entry.lineNo);
            tables_.deleteLine(key_, kouNo, entry.lineNo);
            deleted = again = true;
        }
    }
    for (const RangeLineShift& entry : entries) {
        if (entry.deleted)
            continue;
        std::optional<model::LineRow> line = tables_.line(key_, kouNo, entry.lineNo);
        // A range line that cannot be found, or whose bounds did not move, is not rewritten.
        if (!line || !entry.moved())
            continue;
        line->setRange(entry.newFirst, entry.newLast);
        tables_.updateLine(*line);
    }
    return deleted;
}

} // namespace

bool DeleteZeroLines(
    model::EstimateTables& tables, const QString& key, int kouNo, ZeroLineConditions conditions)
{
    return ZeroLineDeletion(tables, key, conditions).run(kouNo);
}

} // namespace rova::editor
