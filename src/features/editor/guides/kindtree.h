#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class QTreeWidget;

namespace rova::editor {

/// The material guide's tree of item kinds (TreeView1).
namespace kindtree {

/// FillKindTree: one node "code name" per kind in the given order; kinds of one hundred (code
/// div 100) hang under the first kind of their hundred, each other kind is a root node.
void FillKindTree(QTreeWidget& tree, const std::vector<std::pair<int, QString>>& kinds);

/// The kind a node's text names: the text before its first blank when the blank is at
/// position 5 or less.
std::optional<int> kindOfText(const QString& text);

/// SelectKindNode: the first node naming `kind` becomes current; the first node when none
/// does. A kind of 0 changes nothing.
void SelectKindNode(QTreeWidget& tree, int kind);

} // namespace kindtree

} // namespace rova::editor
