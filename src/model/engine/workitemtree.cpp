/*
 * Builds the editor's work-item tree by walking down the reference lines from one work item. Each
 * work item's reference lines become cached nodes without children; these are copied in and then
 * filled recursively. A single TreeWalk keeps its path, cache, set of expanded work items and node
 * count across the whole fill, so the cyclic and cut flags describe the whole tree.
 */
#include "model/engine/workitemtree.h"

#include "model/engine/enginescope.h"
#include "model/engine/estimatetables.h"

#include <map>
#include <set>

namespace rova::model {

namespace {

QString nodeText(const LineRow& line)
{
    // Example: code 7 with the name "Walls" gives "7   Walls": the 7 is padded to three
    // characters, then comes one blank.
    QString text = QString::number(line.code()).leftJustified(3, u' ');
    if (!line.mei.isEmpty())
        text += u' ' + line.mei;
    return text;
}

/// The tree of one estimate, walked down along its reference lines. The reference lines of a
/// work item are read once however often the tree shows it.
class TreeWalk {
public:
    TreeWalk(EstimateTables& tables, const QString& misNo)
        : tables_(tables)
        , misNo_(misNo)
    {
    }

    void fill(int kouNo, std::vector<WorkItemNode>& nodes)
    {
        // A reference back into a work item on the current path keeps its node but gets no
        // children, which ends the recursion.
        if (path_.contains(kouNo)) {
            tree_.cyclic = true;
            return;
        }
        // A work item's first expansion always goes ahead; only a repeat expansion after the count
        // reaches the bound is cut. Every reached work item thus shows its children once.
        if (!expanded_.insert(kouNo).second && nodeCount_ >= MaxWorkItemTreeNodes) {
            tree_.cut = true;
            return;
        }
        const auto inside = path_.enter(kouNo);
        for (const WorkItemNode& reference : referencesOf(kouNo)) {
            ++nodeCount_;
            nodes.push_back(reference);
            fill(reference.kouNo, nodes.back().children);
        }
    }

    WorkItemTree& tree() { return tree_; }

private:
    /// A node without children for every reference line of work item `kouNo`.
    const std::vector<WorkItemNode>& referencesOf(int kouNo)
    {
        // The lines are read only the first time a work item is asked for; later calls return the
        // cached nodes.
        const auto [at, first] = references_.try_emplace(kouNo);
        if (first)
            for (const LineRow& line : tables_.lines(misNo_, kouNo))
                if (line.isReference())
                    at->second.push_back(nodeOf(line));
        return at->second;
    }

    WorkItemNode nodeOf(const LineRow& line)
    {
        WorkItemNode node;
        node.kouNo = line.code();
        node.text = nodeText(line);
        const auto item = tables_.workItem(misNo_, node.kouNo);
        if (item && item->prtFlg == 1)
            node.imageIndex = node.selectedIndex = WorkItemNode::NotPrintedImage;
        return node;
    }

    EstimateTables& tables_;
    const QString& misNo_;
    WorkItemPath path_;
    std::map<int, std::vector<WorkItemNode>> references_;
    std::set<int> expanded_;
    std::size_t nodeCount_ = 0;
    WorkItemTree tree_;
};

} // namespace

WorkItemTree workItemTreeBelow(EstimateTables& tables, const QString& misNo, int kouNo)
{
    TreeWalk walk(tables, misNo);
    walk.fill(kouNo, walk.tree().nodes);
    return std::move(walk.tree());
}

} // namespace rova::model
