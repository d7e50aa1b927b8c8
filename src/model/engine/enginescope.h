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

/// Raised inside a walk over the tree when a work item is reached twice (a cyclic or
/// self-referencing estimate); the operation ends with a message and its changes are undone.
struct CyclicEstimate {
    int kouNo = 0;
};

/// The work items a recursive walk has entered; entering one twice raises CyclicEstimate.
class VisitedWorkItems {
public:
    void enter(int kouNo)
    {
        if (!seen_.insert(kouNo).second)
            throw CyclicEstimate{kouNo};
    }
    bool contains(int kouNo) const { return seen_.count(kouNo) != 0; }

private:
    std::set<int> seen_;
};

} // namespace rova::model
