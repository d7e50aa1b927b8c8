#include "model/engine/wholeestimate.h"

#include "model/currency.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"

#include <map>

namespace rova::model {

namespace {

using P = TotalsVector;

/// The positions the whole recalculation writes: amounts, tax, labour-factor totals.
constexpr bool recalculated(int p)
{
    return p <= P::LabourFactorCost || p == P::LabourFactorAllEstimate
        || p == P::LabourFactorAllCost;
}

void copyRecalculated(TotalsVector& target, const TotalsVector& source)
{
    for (int p = 0; p < P::Size; ++p)
        if (recalculated(p))
            target[p] = source[p];
}

std::int64_t scaled(double value)
{
    const auto amount = Currency::fromDouble(value);
    return amount ? amount->scaled() : 0;
}

/// Amount and cost in Currency units.
struct AmountAndCost {
    std::int64_t amount = 0;
    std::int64_t cost = 0;
    bool operator==(const AmountAndCost&) const = default;
};

} // namespace

WholeEstimate::WholeEstimate(const EngineScope& scope)
    : scope_(scope)
{
}

void WholeEstimate::RecalcWholeEstimate()
{
    auto header = scope_.tables.header(scope_.context.misNo);
    if (!header)
        return;
    runInTransaction(scope_, [&] {
        VisitedWorkItems visited;
        copyRecalculated(header->totals, recalcItem(0, visited));
        scope_.tables.updateHeader(*header);
    });
}

TotalsVector WholeEstimate::recalcItem(int kouNo, VisitedWorkItems& visited)
{
    visited.enter(kouNo);
    const QString& misNo = scope_.context.misNo;
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (LineRow& line : lines) {
        clearExpenseMaterial(line);
        if (!line.isReference())
            continue;
        const TotalsVector item = recalcItem(line.code(), visited);
        storeCarried(line, item, carryThroughReference(item, line, scope_.context),
            CarriedScope::Recalculation);
        scope_.tables.updateLine(line);
    }
    const TotalsVector totals = TotalsRollup::sumLines(lines).totals;
    if (kouNo > 0)
        if (auto row = scope_.tables.workItem(misNo, kouNo)) {
            copyRecalculated(row->totals, totals);
            scope_.tables.updateWorkItem(*row);
        }
    return totals;
}

void WholeEstimate::clearExpenseMaterial(LineRow& line)
{
    if (!line.isItemLine() || line.hinsyu < FirstExpenseItemKind || line.amounts[P::Material] == 0)
        return;
    line.amounts[P::Material] = 0;
    line.amounts[P::MaterialCost] = 0;
    scope_.tables.updateLine(line);
}

void WholeEstimate::ConvertLabourFactorTotals()
{
    auto header = scope_.tables.header(scope_.context.misNo);
    if (!header)
        return;
    runInTransaction(scope_, [&] {
        VisitedWorkItems visited;
        const TotalsVector sums = convertItem(0, visited);
        header->totals[P::LabourFactorAllEstimate] = sums[P::LabourFactorAllEstimate];
        header->totals[P::LabourFactorAllCost] = sums[P::LabourFactorAllCost];
        scope_.tables.updateHeader(*header);
    });
}

TotalsVector WholeEstimate::convertItem(int kouNo, VisitedWorkItems& visited)
{
    visited.enter(kouNo);
    const QString& misNo = scope_.context.misNo;
    std::vector<LineRow> lines = scope_.tables.lines(misNo, kouNo);
    for (LineRow& line : lines) {
        if (!line.isReference())
            continue;
        const TotalsVector item = convertItem(line.code(), visited);
        if (!scope_.tables.workItem(misNo, line.code()))
            continue;
        const TotalsVector carried = carryThroughReference(item, line, scope_.context);
        line.mKake[3] = carried[P::LabourFactorAllEstimate];
        line.mKake[4] = carried[P::LabourFactorAllCost];
        scope_.tables.updateLine(line);
    }
    TotalsVector sums = TotalsRollup::sumLines(lines).totals;
    sums[P::LabourFactorAllEstimate] = toCurrencyValue(sums[P::LabourFactorAllEstimate]);
    sums[P::LabourFactorAllCost] = toCurrencyValue(sums[P::LabourFactorAllCost]);
    if (kouNo > 0)
        if (auto row = scope_.tables.workItem(misNo, kouNo)) {
            row->totals[P::LabourFactorAllEstimate] = sums[P::LabourFactorAllEstimate];
            row->totals[P::LabourFactorAllCost] = sums[P::LabourFactorAllCost];
            scope_.tables.updateWorkItem(*row);
        }
    return sums;
}

void WholeEstimate::AssignPrintCodes()
{
    runInTransaction(scope_, [&] {
        VisitedWorkItems visited;
        int counter = 0;
        assignCodes(0, counter, visited);
    });
}

void WholeEstimate::assignCodes(int kouNo, int& counter, VisitedWorkItems& visited)
{
    visited.enter(kouNo);
    const QString& misNo = scope_.context.misNo;
    if (auto row = scope_.tables.workItem(misNo, kouNo)) {
        row->prtCD = counter;
        scope_.tables.updateWorkItem(*row);
    }
    ++counter;
    for (const LineRow& line : scope_.tables.lines(misNo, kouNo))
        if (line.isReference())
            assignCodes(line.code(), counter, visited);
}

int WholeEstimate::FindInconsistentWorkItem()
{
    const QString& misNo = scope_.context.misNo;
    const auto header = scope_.tables.header(misNo);
    if (!header)
        return -1;
    std::map<int, AmountAndCost> expected{
        {0, {scaled(header->totals[P::Amount]), scaled(header->totals[P::Cost])}}};
    std::map<int, AmountAndCost> actual;
    VisitedWorkItems visited;
    std::vector<int> pending{0};
    while (!pending.empty()) {
        const int kouNo = pending.back();
        pending.pop_back();
        try {
            visited.enter(kouNo);
        } catch (const CyclicEstimate&) {
            scope_.services.warn(CyclicEstimateMessage.toString());
            return kouNo;
        }
        AmountAndCost& sums = actual[kouNo];
        for (const LineRow& line : scope_.tables.lines(misNo, kouNo)) {
            if (countsInTotals(line.gyoKu)) {
                sums.amount += scaled(line.amounts[P::Amount]);
                sums.cost += scaled(line.amounts[P::Cost]);
            }
            if (line.isReference()) {
                expected.emplace(line.code(),
                    AmountAndCost{
                        scaled(decimalTextValue(line.mTan)), scaled(decimalTextValue(line.mGen))});
                pending.push_back(line.code());
            }
        }
    }
    for (const auto& [kouNo, sums] : actual) {
        if (kouNo > 0) {
            const auto row = scope_.tables.workItem(misNo, kouNo);
            if (!row || row->flg == 0)
                continue;
        }
        if (!(sums == expected[kouNo]))
            return kouNo;
    }
    return -1;
}

void WholeEstimate::MultiplyLinkQuantities(int kouNo, const std::set<int>& selectedWorkItems,
    double& costQuantity, double& estimateQuantity)
{
    const QString& misNo = scope_.context.misNo;
    VisitedWorkItems visited;
    for (;;) {
        if (visited.contains(kouNo)) {
            scope_.services.warn(CyclicEstimateMessage.toString());
            return;
        }
        visited.enter(kouNo);
        const auto row = scope_.tables.workItem(misNo, kouNo);
        if (!row)
            return;
        if (!selectedWorkItems.empty() && !selectedWorkItems.count(row->oKouNo))
            return;
        if (const auto reference = scope_.tables.referenceLine(misNo, kouNo)) {
            estimateQuantity *= reference->estimateQuantity();
            costQuantity *= reference->costQuantity();
        }
        if (kouNo == 0)
            return;
        kouNo = row->oKouNo;
    }
}

template <typename Change>
void WholeEstimate::changeSubtree(int parent, Change change, VisitedWorkItems& visited)
{
    visited.enter(parent);
    for (WorkItemRow& child : scope_.tables.childWorkItems(scope_.context.misNo, parent)) {
        if (child.kouNo == 0)
            continue;
        change(child);
        scope_.tables.updateWorkItem(child);
        changeSubtree(child.kouNo, change, visited);
    }
}

void WholeEstimate::SetSubtreeFlag(int parent, int value)
{
    runInTransaction(scope_, [&] {
        VisitedWorkItems visited;
        changeSubtree(
            parent, [value](WorkItemRow& row) { row.flg = value; }, visited);
    });
}

void WholeEstimate::SetSubtreePrintFlag(int parent, int value)
{
    std::vector<int> changed;
    const bool done = runInTransaction(scope_, [&] {
        VisitedWorkItems visited;
        changeSubtree(
            parent,
            [&](WorkItemRow& row) {
                row.prtFlg = value;
                changed.push_back(row.kouNo);
            },
            visited);
    });
    if (done)
        for (int kouNo : changed)
            scope_.services.workItemPrintFlagChanged(kouNo, value);
}

void WholeEstimate::ClearEstimateWorkRows()
{
    runInTransaction(scope_, [&] { scope_.tables.deleteEstimateRows(scope_.context.misNo); });
}

} // namespace rova::model
