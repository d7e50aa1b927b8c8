#include "features/editor/materials/conditionstree.h"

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
    model::EstimateTables& tables, const QString& key, const QString& constructionName)
{
    ConditionsTreeNode root;
    root.text = QStringLiteral("0  ") + constructionName;
    bool cyclic = false;
    for (const model::WorkItemNode& node : model::workItemTreeBelow(tables, key, 0, cyclic))
        root.children.push_back(conditionsNodeOf(node));
    return root;
}

} // namespace rova::editor
