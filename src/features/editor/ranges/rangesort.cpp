#include "features/editor/ranges/rangesort.h"
#include "model/schema/fieldnames.h"

#include "documents/estimaterows.h"
#include "features/editor/ranges/rangelineshift.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/linekind.h"
#include "model/engine/lumpsumunit.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"
#include "model/engine/totalsvector.h"
#include "model/schema/linefieldwidths.h"
#include "model/schema/tablenames.h"
#include "platform/db/table.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace rova::editor {

namespace {

/// Line numbers are moved out of the way by this much while the range is renumbered.
constexpr int RenumberOffset = 10000;

/// The units of the work item's lines by line number (the engine's rows carry no unit).
std::map<int, QString> unitsOf(db::Session& session, const QString& key, int kouNo)
{
    db::Table lines(session);
    documents::OpenWorkTable(lines, model::schema::kLinesTable);
    lines.setRange({key, kouNo}, {key, kouNo});
    std::map<int, QString> units;
    for (lines.first(); !lines.eof(); lines.next())
        units[lines.field(fld::fGyoNo).asInteger()] = lines.field(fld::fTani).asString();
    return units;
}

class RangeSort {
public:
    RangeSort(
        const model::EngineScope& scope, db::Session& session, const RangeSortRequest& request)
        : scope_(scope)
        , session_(session)
        , request_(request)
        , key_(scope.context.misNo)
    {
    }

    bool run();

private:
    struct Group {
        int hinsyu = 0;
        int sHin = 0;
        QString price;
        double taxIncluded = 0;
        QString cost;
        double listPrice = 0;
        int lineNo = 0;
        bool lumpSum = false;
    };

    bool candidate(const model::LineRow& line) const;
    bool lumpSum(const model::LineRow& line) const;
    void merge(std::vector<model::LineRow*>& sorted);
    static void addInto(model::LineRow& first, const model::LineRow& line, bool lumpSum);
    void write(const std::vector<model::LineRow*>& sorted);
    void renumber(const std::vector<int>& order);

    const model::EngineScope& scope_;
    db::Session& session_;
    const RangeSortRequest request_;
    const QString key_;
    std::vector<model::LineRow> lines_;
    std::map<int, QString> units_;
    std::set<int> deleted_;
    std::set<int> changed_;
};

bool RangeSort::candidate(const model::LineRow& line) const
{
    return line.code() >= 1000 && line.gyoKu <= model::LineAutoFormula;
}

// 一式: the quantity is exactly "1" and the unit a lump-sum unit, and the cost is taken by a
// quantity of 1 too (a cost quantity of 2 makes the cost no lump sum: such lines merge by
// their quantities).
bool RangeSort::lumpSum(const model::LineRow& line) const
{
    const auto unit = units_.find(line.gyoNo);
    return line.mSu == QLatin1String("1") && unit != units_.end()
        && model::isLumpSumUnit(unit->second)
        && model::lineQuantities(line, scope_.context).cost == 1;
}

// 一式 lines add their amounts into the first line's prices, other lines their quantities. A
// summed price its field cannot hold refuses the sort before anything is written.
void RangeSort::addInto(model::LineRow& first, const model::LineRow& line, bool lumpSum)
{
    using P = model::TotalsVector;
    if (!lumpSum) {
        first.mSu = model::decimalText(first.estimateQuantity() + line.estimateQuantity());
        first.gSu = model::decimalText(first.costQuantity() + line.costQuantity());
        return;
    }
    first.amounts[P::Amount] += line.amounts[P::Amount];
    first.amounts[P::Cost] += line.amounts[P::Cost];
    first.souKin += line.souKin;
    first.teiKin += line.teiKin;
    first.mTan = model::decimalTextWithin(
        first.amounts[P::Amount], model::schema::kLinePriceWidth, model::Figure::UnitPrice);
    first.mGen = model::decimalTextWithin(
        first.amounts[P::Cost], model::schema::kLinePriceWidth, model::Figure::UnitCost);
    first.souTan = first.souKin;
    first.teiTan = first.teiKin;
}

// The merge walks the range in sort order; a line that is no candidate neither joins nor
// ends the open group.
void RangeSort::merge(std::vector<model::LineRow*>& sorted)
{
    std::optional<Group> group;
    model::LineRow* groupFirst = nullptr;
    for (model::LineRow* line : sorted) {
        if (!candidate(*line))
            continue;
        const bool equal = group && line->hinsyu == group->hinsyu && line->sHin == group->sHin
            && line->mTan == group->price && line->souTan == group->taxIncluded
            && line->mGen == group->cost && line->teiTan == group->listPrice;
        const bool ownLumpSum = lumpSum(*line);
        if (!equal || (group->lumpSum && !ownLumpSum)) {
            group = Group{line->hinsyu, line->sHin, line->mTan, line->souTan, line->mGen,
                line->teiTan, line->gyoNo, equal ? false : ownLumpSum};
            groupFirst = line;
            continue;
        }
        addInto(*groupFirst, *line, group->lumpSum);
        changed_.insert(groupFirst->gyoNo);
        deleted_.insert(line->gyoNo);
    }
    std::erase_if(
        sorted, [this](const model::LineRow* line) { return deleted_.count(line->gyoNo); });
}

bool RangeSort::run()
{
    lines_ = scope_.tables.lines(key_, request_.kouNo);
    units_ = unitsOf(session_, key_, request_.kouNo);
    std::vector<model::LineRow*> sorted;
    for (model::LineRow& line : lines_)
        if (line.gyoNo >= request_.first && line.gyoNo <= request_.last)
            sorted.push_back(&line);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return std::pair(a->hinsyu, a->sHin) < std::pair(b->hinsyu, b->sHin);
    });
    if (request_.merge)
        merge(sorted);
    return model::runInTransaction(scope_, [&] {
        write(sorted);
        model::FormulaLines(scope_).RecalcFormulaLines(
            request_.kouNo, model::FormulaLineSelection::AutomaticOnly, 0);
        model::TotalsRollup rollup(scope_);
        rollup.RecalcSubtotalAndTaxLines(request_.kouNo);
        rollup.RecalcWorkItemTotals(request_.kouNo);
    });
}

// Merged lines are written, merged-away lines deleted with the ranges following them, then
// the lines take their new numbers.
void RangeSort::write(const std::vector<model::LineRow*>& sorted)
{
    std::vector<RangeLineShift> ranges;
    for (const model::LineRow& line : lines_)
        if (model::isRangeLine(line.gyoKu))
            ranges.emplace_back(line.gyoNo, line.rangeFirst(), line.rangeLast());
    for (const model::LineRow& line : lines_) {
        if (changed_.count(line.gyoNo))
            scope_.tables.updateLine(line);
    }
    for (const int gyoNo : deleted_) {
        scope_.tables.deleteLine(key_, request_.kouNo, gyoNo);
        for (RangeLineShift& range : ranges)
            range.follow(gyoNo);
    }
    for (const RangeLineShift& range : ranges) {
        std::optional<model::LineRow> line = scope_.tables.line(key_, request_.kouNo, range.lineNo);
        if (line && range.moved()) {
            line->setRange(range.newFirst, range.newLast);
            scope_.tables.updateLine(*line);
        }
    }
    std::vector<int> order;
    for (const model::LineRow& line : lines_)
        if (line.gyoNo < request_.first)
            order.push_back(line.gyoNo);
    for (const model::LineRow* line : sorted)
        order.push_back(line->gyoNo);
    for (const model::LineRow& line : lines_)
        if (line.gyoNo > request_.last)
            order.push_back(line.gyoNo);
    renumber(order);
}

// Without merging the range keeps its numbers; with it, the lines from the range on close
// up. Every line that moves goes out of the way first, so no two lines share a number.
void RangeSort::renumber(const std::vector<int>& order)
{
    std::vector<std::pair<int, int>> moves;
    int number = request_.first;
    for (const int gyoNo : order) {
        if (gyoNo < request_.first)
            continue;
        const int wanted = !request_.merge && gyoNo > request_.last ? gyoNo : number;
        if (wanted != gyoNo)
            moves.emplace_back(gyoNo, wanted);
        ++number;
    }
    for (const auto& [from, to] : moves)
        scope_.tables.renumberLine(key_, request_.kouNo, from, to + RenumberOffset);
    for (const auto& [from, to] : moves)
        scope_.tables.renumberLine(key_, request_.kouNo, to + RenumberOffset, to);
}

} // namespace

bool SortLineRange(
    const model::EngineScope& scope, db::Session& session, const RangeSortRequest& request)
{
    return RangeSort(scope, session, request).run();
}

} // namespace rova::editor
