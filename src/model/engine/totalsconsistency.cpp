#include "model/engine/totalsconsistency.h"

#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/totalsrules.h"
#include "model/moneyoutofrange.h"

#include <algorithm>
#include <cmath>

namespace rova::model {

namespace {

using P = TotalsVector;

/// Equal to the fourth decimal, allowing for the rounding error that sums of floating totals
/// pick up over many incremental changes.
bool sameTotal(double a, double b)
{
    const double tolerance = 0.00005 + 1e-13 * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= tolerance;
}

bool sameTotals(const TotalsVector& a, const TotalsVector& b, int skipped = -1)
{
    for (int p = 0; p < P::Size; ++p)
        if (p != skipped && !sameTotal(a[p], b[p]))
            return false;
    return true;
}

/// The reference lines to `kouNo`; none when no line of a work item with a row refers to it.
const std::vector<LineRow>& referencesTo(const ReferenceLines& references, int kouNo)
{
    static const std::vector<LineRow> none;
    const auto found = references.find(kouNo);
    return found == references.end() ? none : found->second;
}

/// `context` under each amount rounding and cost quantity the settings record offers.
std::vector<EstimateContext> settingsOfAnyCarry(const EstimateContext& context)
{
    std::vector<EstimateContext> contexts;
    for (const RoundingMode rounding :
        {RoundingMode::HalfAwayFromZero, RoundingMode::TowardZero, RoundingMode::AwayFromZero})
        for (const CostBasis basis : {CostBasis::CostQuantity, CostBasis::EstimateQuantity}) {
            contexts.push_back(context);
            contexts.back().amountRounding = rounding;
            contexts.back().costCalcMode = basis;
        }
    return contexts;
}

} // namespace

TotalsConsistency::TotalsConsistency(const EngineScope& scope, CarriedFigures carried)
    : scope_(scope)
    , carryContexts_(carried == CarriedFigures::AtTheContext ? std::vector{scope.context}
                                                             : settingsOfAnyCarry(scope.context))
{
}

int TotalsConsistency::FindInconsistentWorkItem()
{
    const QString& misNo = scope_.context.misNo;
    const auto header = scope_.tables.header(misNo);
    if (!header)
        return -1;
    if (const int cyclic = findCycle(); cyclic >= 0)
        return cyclic;
    try {
        if (!headerAgrees(*header))
            return 0;
        const std::set<int> tree = workItemsInTree(scope_.tables, misNo);
        if (const int rowless = workItemWithoutRow(tree); rowless > 0)
            return rowless;
        const ReferenceLines references = referenceLinesWithin(tree);
        for (const WorkItemRow& item : scope_.tables.workItems(misNo)) {
            if (item.kouNo > 0 && item.flg != 0 && tree.count(item.kouNo)
                && !workItemAgrees(item, referencesTo(references, item.kouNo)))
                return item.kouNo;
        }
    } catch (const MoneyOutOfRange&) {
        return 0;
    }
    return -1;
}

// Walks the tree from the top along the reference lines; a work item that refers back to
// itself is reported.
int TotalsConsistency::findCycle()
{
    WorkItemPath path;
    try {
        walkReferences(0, path);
    } catch (const CyclicEstimate& cycle) {
        scope_.services.warn(CyclicEstimateMessage.toString());
        return cycle.kouNo;
    }
    return -1;
}

void TotalsConsistency::walkReferences(int kouNo, WorkItemPath& path)
{
    const auto inside = path.enter(kouNo);
    if (!path.firstVisit(kouNo))
        return;
    for (const LineRow& line : scope_.tables.lines(scope_.context.misNo, kouNo))
        if (line.isReference())
            walkReferences(line.code(), path);
}

// The reference lines held by work items of the tree: every work item of the tree below the top
// has one.
ReferenceLines TotalsConsistency::referenceLinesWithin(const std::set<int>& tree)
{
    ReferenceLines within;
    for (const auto& [kouNo, lines] : referenceLinesOf(scope_.tables, scope_.context.misNo))
        for (const LineRow& line : lines)
            if (tree.count(line.kouNo))
                within[kouNo].push_back(line);
    return within;
}

// A work item of the tree whose lines are there but whose row is missing (a damaged file): its
// totals are nowhere, so they cannot agree with its lines. Its number, or -1.
int TotalsConsistency::workItemWithoutRow(const std::set<int>& tree)
{
    const QString& misNo = scope_.context.misNo;
    std::set<int> rows;
    for (const WorkItemRow& item : scope_.tables.workItems(misNo))
        rows.insert(item.kouNo);
    for (const int kouNo : tree)
        if (kouNo > 0 && !rows.count(kouNo) && !scope_.tables.lines(misNo, kouNo).empty())
            return kouNo;
    return -1;
}

bool TotalsConsistency::headerAgrees(const HeaderRow& header)
{
    const TotalsVector sums = TotalsRollup::sumLines(scope_.tables.lines(header.misNo, 0)).totals;
    return sameTotals(sums, header.totals, header.nyuKu != 0 ? P::Payments : -1);
}

bool TotalsConsistency::workItemAgrees(
    const WorkItemRow& item, const std::vector<LineRow>& references)
{
    const QString& misNo = scope_.context.misNo;
    const TotalsVector sums = TotalsRollup::sumLines(scope_.tables.lines(misNo, item.kouNo)).totals;
    if (!sameTotals(sums, item.totals))
        return false;
    return std::all_of(references.begin(), references.end(), [&](const LineRow& reference) {
        return sameTotal(decimalTextValue(reference.mTan), sums[P::Amount])
            && sameTotal(decimalTextValue(reference.mGen), sums[P::Cost])
            && carriesItsSubItem(reference, sums);
    });
}

bool TotalsConsistency::carriesItsSubItem(const LineRow& reference, const TotalsVector& sums) const
{
    const TotalsVector carried = carriedValues(reference);
    return std::any_of(
        carryContexts_.begin(), carryContexts_.end(), [&](const EstimateContext& context) {
            return sameTotals(carried, carryThroughReference(sums, reference, context));
        });
}

} // namespace rova::model
