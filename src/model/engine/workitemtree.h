#pragma once

#include "model/engine/workitemnode.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace rova::model {

class EstimateTables;

/// The nodes a work-item tree shows in full: a hundred times the work items an estimate holds,
/// far more than the references of any estimate reach, even with sub-items that many lines
/// refer to. A damaged or hostile file whose work items each refer to the next twice would
/// otherwise show 2^n nodes for n work items.
inline constexpr std::size_t MaxWorkItemTreeNodes = 100'000;

/// The work-item tree below work item `kouNo` of estimate `misNo`: in line order, a node for
/// every reference line (its code left-aligned in three characters, then a blank and the
/// line's name when it has one; the not-printed image for a work item marked not to print),
/// with the tree of the sub-item it refers to below it. A sub-item several lines refer to
/// shows below each of them; a line referring back into a work item the walk is inside of
/// gets its node without children and sets `cyclic`. Once the tree holds
/// MaxWorkItemTreeNodes nodes, a sub-item shown with its children already shows without them
/// below further lines and sets `cut`: every work item the tree reaches still shows its
/// children below its first line.
struct WorkItemTree {
    std::vector<WorkItemNode> nodes;
    bool cyclic = false;
    bool cut = false;
};

WorkItemTree workItemTreeBelow(EstimateTables& tables, const QString& misNo, int kouNo);

} // namespace rova::model
