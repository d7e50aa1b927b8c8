#pragma once

#include "model/engine/linerow.h"

#include <QString>

#include <map>
#include <vector>

namespace rova::model {

class EstimateTables;

/// Every reference line of an estimate by the work item it refers to, each list in the order
/// of the work items holding the lines (the top first) and of their lines. A sub-item that
/// several lines refer to has all of them.
using ReferenceLines = std::map<int, std::vector<LineRow>>;
ReferenceLines referenceLinesOf(EstimateTables& tables, const QString& misNo);

} // namespace rova::model
