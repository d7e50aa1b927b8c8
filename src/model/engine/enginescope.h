#pragma once

#include <set>

namespace rova::model {

class EngineServices;
class EstimateTables;
struct EstimateContext;

/// What every engine operation works with: the tables, the services for messages and
/// dialogs, and the settings of the estimate (whose key it acts on).
struct EngineScope {
    EstimateTables& tables;
    EngineServices& services;
    const EstimateContext& context;
};

/// Raised inside a walk over the tree when a work item refers back to itself (a cyclic or
/// self-referencing estimate); the operation ends with a message and its changes are undone.
struct CyclicEstimate {
    int kouNo = 0;
};

/// A walk down the tree along the reference lines: the work items it is inside of, from the
/// top to where it is, and those it has met. Entering a work item it is inside of already
/// raises CyclicEstimate. A sub-item that several lines refer to is entered once per line but
/// never from inside itself, so it is no cycle; each walk decides with firstVisit whether it
/// does the sub-item's work again or once.
class WorkItemPath {
public:
    /// The walk inside one work item; leaving the scope leaves the work item.
    class [[nodiscard]] Inside {
    public:
        Inside(WorkItemPath& path, int kouNo)
            : path_(path)
            , kouNo_(kouNo)
        {
            if (!path_.inside_.insert(kouNo).second)
                throw CyclicEstimate{kouNo};
        }
        ~Inside() { path_.inside_.erase(kouNo_); }
        Inside(const Inside&) = delete;
        Inside& operator=(const Inside&) = delete;

    private:
        WorkItemPath& path_;
        int kouNo_;
    };

    Inside enter(int kouNo) { return Inside(*this, kouNo); }
    bool contains(int kouNo) const { return inside_.count(kouNo) != 0; }
    /// True the first time the walk meets `kouNo`.
    bool firstVisit(int kouNo) { return met_.insert(kouNo).second; }

private:
    std::set<int> inside_;
    std::set<int> met_;
};

} // namespace rova::model
