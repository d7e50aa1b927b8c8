#include "model/engine/linkquantities.h"

#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/referencelines.h"
#include "model/rowvalues.h"

namespace rova::model {

namespace {

/// The top and the attached work items of the tree.
std::set<int> workItemsInUse(EstimateTables& tables, const QString& misNo)
{
    const std::set<int> tree = workItemsInTree(tables, misNo);
    // Work item 0, the top, is always chosen, whatever its flag.
    std::set<int> inUse{0};
    for (const WorkItemRow& item : tables.workItems(misNo))
        if (item.flg != 0 && tree.count(item.kouNo))
            inUse.insert(item.kouNo);
    return inUse;
}

} // namespace

LinkQuantities::LinkQuantities(const EngineScope& scope, const std::set<int>& selectedWorkItems)
    : scope_(scope)
    , chosen_(selectedWorkItems.empty() ? workItemsInUse(scope.tables, scope.context.misNo)
                                        : selectedWorkItems)
{
}

std::optional<LineQuantities> LinkQuantities::of(int kouNo)
{
    const std::optional<Factors> factors = factorsOf(kouNo);
    return factors ? std::optional(factors->near) : std::nullopt;
}

std::optional<ExactLineQuantities> LinkQuantities::exactOf(int kouNo)
{
    const std::optional<Factors> factors = factorsOf(kouNo);
    return factors ? std::optional(factors->exact) : std::nullopt;
}

std::optional<LinkQuantities::Factors> LinkQuantities::factorsOf(int kouNo)
{
    // Once a cycle has been found, every query gives nothing without another warning.
    if (cyclic_)
        return std::nullopt;
    try {
        WorkItemPath path;
        return above(kouNo, path);
    } catch (const CyclicEstimate&) {
        cyclic_ = true;
        scope_.services.warn(CyclicEstimateMessage.toString());
        return std::nullopt;
    }
}

// A quantity of a line is a decimal of at most four places, which its double stands for.
LinkQuantities::Factors LinkQuantities::above(int kouNo, WorkItemPath& path)
{
    // A memoised result also ends a walk early, so a work item reached by several ways is computed
    // once and keeps that value.
    if (const auto done = done_.find(kouNo); done != done_.end())
        return done->second;
    const auto inside = path.enter(kouNo);
    Factors sum;
    bool referred = false;
    for (const LineRow& reference : scope_.tables.referenceLines(scope_.context.misNo, kouNo)) {
        // A referring line in a work item that is not chosen opens no way. A work item left with
        // no counted referring line gets factor 1.
        if (!chosen_.count(reference.kouNo))
            continue;
        const Factors outer = above(reference.kouNo, path);
        const LineQuantities link = lineQuantities(reference, scope_.context);
        // Ways add up: a sub-item referred to by two lines of the top (factor 1) with estimate
        // quantities 2 and 3 gets estimate factor 5.
        sum.near.estimate += link.estimate * outer.near.estimate;
        sum.near.cost += link.cost * outer.near.cost;
        // The exact sum converts each link quantity through moneyOf and multiplies decimals, so it
        // does not inherit the rounding of the double sum.
        sum.exact.estimate += ExactDecimal(moneyOf(link.estimate)) * outer.exact.estimate;
        sum.exact.cost += ExactDecimal(moneyOf(link.cost)) * outer.exact.cost;
        referred = true;
    }
    const Factors one{{1, 1}, {ExactDecimal::whole(1), ExactDecimal::whole(1)}};
    // With no counted referring line, the way ends here with factor 1 for both quantities.
    const Factors result = referred ? sum : one;
    done_.emplace(kouNo, result);
    return result;
}

} // namespace rova::model
