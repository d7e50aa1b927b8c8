#include "features/editor/materials/conditionstree.h"

#include "model/engine/enginemessages.h"
#include "model/engine/enginescope.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/workitemtree.h"

namespace rova::editor {

namespace {

ConditionsTreeNode conditionsNodeOf(const model::WorkItemNode& node)
{
    ConditionsTreeNode converted;
    converted.kouNo = node.kouNo;
    converted.text = node.text;
    for (const model::WorkItemNode& child : node.children)
        converted.children.push_back(conditionsNodeOf(child));
    return converted;
}

} // namespace

// The tree the detail page shows, without its pictures; a cyclic estimate is said by the
// totals' run, not here.
ConditionsTreeNode conditionsTreeOf(
    const model::EngineScope& scope, const QString& constructionName)
{
    ConditionsTreeNode root;
    root.text = QStringLiteral("0  ") + constructionName;
    const model::WorkItemTree tree = model::workItemTreeBelow(scope.tables, scope.context.misNo, 0);
    if (tree.cut)
        scope.services.warnOnce(model::WorkItemTreeCutMessage.toString());
    for (const model::WorkItemNode& node : tree.nodes)
        root.children.push_back(conditionsNodeOf(node));
    return root;
}

} // namespace rova::editor
