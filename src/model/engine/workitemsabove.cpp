#include "model/engine/workitemsabove.h"

#include "model/engine/enginescope.h"
#include "model/engine/estimatetables.h"
#include "model/engine/linekind.h"

#include <algorithm>

namespace rova::model {

namespace {

/// A depth-first walk up the reference lines; a work item joins the order once every work
/// item above it has, so the reversed order lists each below what it carries into.
class UpwardWalk {
public:
    UpwardWalk(EstimateTables& tables, const QString& misNo)
        : tables_(tables)
        , misNo_(misNo)
    {
    }

    void visit(int kouNo)
    {
        const auto inside = path_.enter(kouNo);
        if (!path_.firstVisit(kouNo))
            return;
        ReachedWorkItem reached{kouNo, rowOf(kouNo), {}};
        if (reached.row && reached.row->oKouNo != DetachedParentNo)
            reached.references = tables_.referenceLines(misNo_, kouNo);
        for (const LineRow& reference : reached.references)
            visit(reference.kouNo);
        order_.push_back(std::move(reached));
    }

    std::vector<ReachedWorkItem> bottomUp()
    {
        std::reverse(order_.begin(), order_.end());
        return std::move(order_);
    }

private:
    std::optional<WorkItemRow> rowOf(int kouNo)
    {
        if (kouNo == 0)
            return std::nullopt;
        return tables_.workItem(misNo_, kouNo);
    }

    EstimateTables& tables_;
    const QString& misNo_;
    WorkItemPath path_;
    std::vector<ReachedWorkItem> order_;
};

} // namespace

std::vector<ReachedWorkItem> workItemsAbove(
    EstimateTables& tables, const QString& misNo, const std::set<int>& changed)
{
    UpwardWalk walk(tables, misNo);
    for (int kouNo : changed)
        walk.visit(kouNo);
    return walk.bottomUp();
}

} // namespace rova::model
