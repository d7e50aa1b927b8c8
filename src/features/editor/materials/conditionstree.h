#pragma once

#include "features/editor/materials/materialtotalsconditionsdialog.h"

namespace rova::model {
struct EngineScope;
}

namespace rova::editor {

/// The work-item tree of the conditions dialog: the root "0  " and the construction name,
/// then, in line order of each work item, a node for every reference line (its code padded to
/// three characters, a blank and the line's name when it has one) with its own lines below, as
/// the detail page's tree shows them (model::workItemTreeBelow): a sub-item several lines
/// refer to shows below each of them, as the totals count it through each, until the tree
/// reaches its bound, which is said through the scope's services.
ConditionsTreeNode conditionsTreeOf(
    const model::EngineScope& scope, const QString& constructionName);

} // namespace rova::editor
