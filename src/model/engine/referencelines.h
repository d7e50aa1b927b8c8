#pragma once

#include "model/engine/linerow.h"

#include <QString>

#include <map>
#include <set>
#include <vector>

namespace rova::model {

class EstimateTables;

/// Every reference line of an estimate by the work item it refers to, each list in the order
/// of the work items holding the lines (the top first) and of their lines. A sub-item that
/// several lines refer to has all of them.
using ReferenceLines = std::map<int, std::vector<LineRow>>;
ReferenceLines referenceLinesOf(EstimateTables& tables, const QString& misNo);

/// The work items of the tree: those the reference lines reach from the top (work item 0
/// included), which the recalculations total, the check compares and printing takes. A work
/// item no line of the tree refers to counts in no total. A line that refers back up the tree
/// is followed no further.
std::set<int> workItemsInTree(EstimateTables& tables, const QString& misNo);

} // namespace rova::model
