/*
 * Fills and searches the material guide's kind tree, whose node texts are "code name".
 * FillKindTree groups kinds by code / 100, kindOfText reads the code back out of a node's text,
 * and SelectKindNode uses it to find a node by code.
 */
#include "features/editor/guides/kindtree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace rova::editor::kindtree {

namespace {

constexpr int kKindsPerGroup = 100;
constexpr int kLastBlankPosition = 5;

} // namespace

void FillKindTree(QTreeWidget& tree, const std::vector<std::pair<int, QString>>& kinds)
{
    tree.clear();
    // Starts at group 0 with no root, so the first kind always becomes a root, even one whose
    // group is 0.
    int previousGroup = 0;
    QTreeWidgetItem* lastRoot = nullptr;
    for (const auto& [code, name] : kinds) {
        const int group = code / kKindsPerGroup;
        const QStringList text{QString::number(code) + QLatin1Char(' ') + name};
        // Only consecutive kinds of one hundred are grouped: 101, 102, 205, 103 gives the roots
        // 101, 205 and 103.
        if (group == previousGroup && lastRoot) {
            new QTreeWidgetItem(lastRoot, text);
        } else {
            lastRoot = new QTreeWidgetItem(&tree, text);
        }
        previousGroup = group;
    }
    tree.expandAll();
}

std::optional<int> kindOfText(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // blank + 1 is the blank's 1-based position: "12345 name" has it at 6 and is refused, so only
    // codes of up to four characters are read.
    if (blank < 0 || blank + 1 > kLastBlankPosition)
        return std::nullopt;
    bool number = false;
    const int kind = text.left(blank).toInt(&number);
    return number ? std::optional<int>(kind) : std::nullopt;
}

void SelectKindNode(QTreeWidget& tree, int kind)
{
    if (kind == 0)
        return;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        if (kindOfText((*it)->text(0)) == kind) {
            tree.setCurrentItem(*it);
            return;
        }
    }
    if (tree.topLevelItemCount() > 0)
        tree.setCurrentItem(tree.topLevelItem(0));
}

} // namespace rova::editor::kindtree
