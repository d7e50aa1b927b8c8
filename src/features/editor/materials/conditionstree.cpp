#include "features/editor/materials/conditionstree.h"

#include "model/engine/estimatetables.h"

#include <set>

namespace rova::editor {

namespace {

void addChildren(model::EstimateTables& tables, const QString& key, ConditionsTreeNode& node,
    std::set<int>& entered)
{
    entered.insert(node.kouNo);
    for (const model::LineRow& line : tables.lines(key, node.kouNo)) {
        if (!line.isReference())
            continue;
        ConditionsTreeNode child;
        child.kouNo = line.code();
        child.text = QString::number(child.kouNo).leftJustified(3, u' ');
        if (!line.mei.isEmpty())
            child.text += u' ' + line.mei;
        if (!entered.count(child.kouNo))
            addChildren(tables, key, child, entered);
        node.children.push_back(std::move(child));
    }
}

} // namespace

ConditionsTreeNode conditionsTreeOf(
    model::EstimateTables& tables, const QString& key, const QString& constructionName)
{
    ConditionsTreeNode root;
    root.text = QStringLiteral("0  ") + constructionName;
    std::set<int> entered;
    addChildren(tables, key, root, entered);
    return root;
}

} // namespace rova::editor
