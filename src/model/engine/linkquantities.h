#pragma once

#include "model/engine/enginescope.h"
#include "model/engine/totalsrules.h"
#include "model/exactdecimal.h"

#include <map>
#include <optional>
#include <set>

namespace rova::model {

/// Which work items the material totals count, and how many times a line of each counts. The
/// chosen work items count: `selectedWorkItems`, or when that is empty the top and the
/// attached work items of the tree (fFLG not 0, workItemsInTree). Every way from a work item
/// up through the lines of chosen work items that refer to it multiplies their link quantities
/// (lineQuantities), and the ways add up: a sub-item that several lines refer to counts
/// through each of them, as the roll-up carries it into each. A way ends at a chosen work item
/// no such line refers to (the top, or a chosen work item whose parent is not chosen). Each
/// work item is worked out once.
/// The link quantities exactly: the products of the quantities of each way, added up, as the
/// material totals multiply a line's quantities by them.
struct ExactLineQuantities {
    ExactDecimal estimate;
    ExactDecimal cost;
};

class LinkQuantities {
public:
    LinkQuantities(const EngineScope& scope, const std::set<int>& selectedWorkItems);

    /// Whether the lines of work item `kouNo` count.
    bool counts(int kouNo) const { return chosen_.count(kouNo) != 0; }

    /// The factors of the estimate and the cost quantity of a line of work item `kouNo`;
    /// nothing when the references run in a circle (its message is shown once).
    std::optional<LineQuantities> of(int kouNo);
    /// The same factors exactly, never through a double.
    std::optional<ExactLineQuantities> exactOf(int kouNo);

private:
    /// The factors of a work item, as doubles and exactly.
    struct Factors {
        LineQuantities near;
        ExactLineQuantities exact;
    };
    std::optional<Factors> factorsOf(int kouNo);
    Factors above(int kouNo, WorkItemPath& path);

    EngineScope scope_;
    std::set<int> chosen_;
    std::map<int, Factors> done_;
    bool cyclic_ = false;
};

} // namespace rova::model
