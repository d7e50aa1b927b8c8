#include "model/engine/workitemtree.h"

#include "model/engine/enginescope.h"
#include "model/engine/estimatetables.h"

namespace rova::model {

namespace {

QString nodeText(const LineRow& line)
{
    QString text = QString::number(line.code()).leftJustified(3, u' ');
    if (!line.mei.isEmpty())
        text += u' ' + line.mei;
    return text;
}

/// The tree of one estimate, walked down along its reference lines.
class TreeWalk {
public:
    TreeWalk(EstimateTables& tables, const QString& misNo)
        : tables_(tables)
        , misNo_(misNo)
    {
    }

    void fill(int kouNo, std::vector<WorkItemNode>& nodes)
    {
        if (path_.contains(kouNo)) {
            cyclic_ = true;
            return;
        }
        const auto inside = path_.enter(kouNo);
        for (const LineRow& line : tables_.lines(misNo_, kouNo))
            if (line.isReference())
                nodes.push_back(nodeOf(line));
    }

    bool cyclic() const { return cyclic_; }

private:
    WorkItemNode nodeOf(const LineRow& line)
    {
        WorkItemNode node;
        node.kouNo = line.code();
        node.text = nodeText(line);
        const auto item = tables_.workItem(misNo_, node.kouNo);
        if (item && item->prtFlg == 1)
            node.imageIndex = node.selectedIndex = WorkItemNode::NotPrintedImage;
        fill(node.kouNo, node.children);
        return node;
    }

    EstimateTables& tables_;
    const QString& misNo_;
    WorkItemPath path_;
    bool cyclic_ = false;
};

} // namespace

std::vector<WorkItemNode> workItemTreeBelow(
    EstimateTables& tables, const QString& misNo, int kouNo, bool& cyclic)
{
    TreeWalk walk(tables, misNo);
    std::vector<WorkItemNode> nodes;
    walk.fill(kouNo, nodes);
    cyclic = walk.cyclic();
    return nodes;
}

} // namespace rova::model
