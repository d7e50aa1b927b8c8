#include "model/engine/referencelines.h"

#include "model/engine/estimatetables.h"

#include <set>

namespace rova::model {

ReferenceLines referenceLinesOf(EstimateTables& tables, const QString& misNo)
{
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

} // namespace rova::model
