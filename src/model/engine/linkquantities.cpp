#include "model/engine/linkquantities.h"

#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/estimatetables.h"
#include "model/engine/referencelines.h"

namespace rova::model {

namespace {

/// The top and the attached work items of the tree.
std::set<int> workItemsInUse(EstimateTables& tables, const QString& misNo)
{
    const std::set<int> tree = workItemsInTree(tables, misNo);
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

LineQuantities LinkQuantities::above(int kouNo, WorkItemPath& path)
{
    if (const auto done = done_.find(kouNo); done != done_.end())
        return done->second;
    const auto inside = path.enter(kouNo);
    LineQuantities sum;
    bool referred = false;
    for (const LineRow& reference : scope_.tables.referenceLines(scope_.context.misNo, kouNo)) {
        if (!chosen_.count(reference.kouNo))
            continue;
        const LineQuantities outer = above(reference.kouNo, path);
        const LineQuantities link = lineQuantities(reference, scope_.context);
        sum.estimate += link.estimate * outer.estimate;
        sum.cost += link.cost * outer.cost;
        referred = true;
    }
    const LineQuantities result = referred ? sum : LineQuantities{1, 1};
    done_.emplace(kouNo, result);
    return result;
}

} // namespace rova::model
