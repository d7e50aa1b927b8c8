/*
 * Two walks over an estimate's reference lines: one groups every reference line by the work item
 * its code names, the other follows them from the top to collect the work items reached.
 */
#include "model/engine/referencelines.h"

#include "model/engine/estimatetables.h"

#include <functional>

namespace rova::model {

ReferenceLines referenceLinesOf(EstimateTables& tables, const QString& misNo)
{
    // Work item 0 is added whatever the work item rows hold, and the set's order visits it first.
    std::set<int> items{0};
    for (const WorkItemRow& item : tables.workItems(misNo))
        items.insert(item.kouNo);
    ReferenceLines references;
    for (int item : items)
        for (LineRow& line : tables.lines(misNo, item))
            if (line.isReference())
                references[line.code()].push_back(std::move(line));
    return references;
}

std::set<int> workItemsInTree(EstimateTables& tables, const QString& misNo)
{
    std::set<int> reached;
    std::function<void(int)> walk = [&](int kouNo) {
        // A work item already reached is not walked again, which ends a walk that runs in a
        // circle.
        if (!reached.insert(kouNo).second)
            return;
        for (const LineRow& line : tables.lines(misNo, kouNo))
            if (line.isReference())
                walk(line.code());
    };
    walk(0);
    return reached;
}

} // namespace rova::model
