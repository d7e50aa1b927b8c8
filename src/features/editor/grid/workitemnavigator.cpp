/*
 * Keeps the work-item tree beside the detail grid in step with the shown work item. Tree nodes
 * carry their work-item number and print flag in item data roles. Choosing a node runs
 * showChosenWorkItem, which shows that work item through WorkItemView into panel_ and then onto
 * the page. enterSubItem, showParentWorkItem and showSubItemOfLine set the current node and rely
 * on that signal to show the work item. RebuildWorkItemTree and the put-back of a refused change
 * block the signal.
 */
#include "features/editor/grid/workitemnavigator.h"
#include "model/schema/fieldnames.h"

#include "controls/recordgrid.h"
#include "controls/showinputguide.h"
#include "documents/estimatedocument.h"
#include "features/editor/editorengine.h"
#include "features/editor/editorhost.h"
#include "features/editor/grid/detailpage.h"
#include "features/editor/grid/editorinputguides.h"
#include "features/editor/grid/workitemview.h"
#include "features/editor/posting/linepostingstate.h"
#include "model/engine/decimaltext.h"
#include "model/engine/linekind.h"
#include "model/engine/treeediting.h"
#include "model/engine/workitemnode.h"
#include "platform/db/table.h"
#include "platform/ui/busycursor.h"
#include "platform/ui/guarded.h"
#include "platform/ui/messages.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace rova::editor {

namespace {

const QString EditingRefusal = QStringLiteral("\r\n明細編集中は工事項目の移動はできません");

// Item data roles: the work-item number (0 for the top node) and whether the breakdown is printed.
constexpr int KouNoRole = Qt::UserRole;
constexpr int PrintedRole = Qt::UserRole + 1;

/// A work item whose breakdown is not printed shows greyed.
void showPrintFlag(QTreeWidgetItem& item, bool printed)
{
    item.setForeground(0, printed ? QBrush() : QBrush(QColor(Qt::gray)));
    item.setData(0, PrintedRole, printed);
}

void addTreeNodes(QTreeWidgetItem* parent, const std::vector<model::WorkItemNode>& nodes)
{
    for (const model::WorkItemNode& node : nodes) {
        auto* item = new QTreeWidgetItem(parent, {node.text});
        item->setData(0, KouNoRole, node.kouNo);
        // A node counts as printed unless it carries the not-printed image. Children are added
        // recursively under their own item.
        showPrintFlag(*item, node.imageIndex != model::WorkItemNode::NotPrintedImage);
        addTreeNodes(item, node.children);
    }
}

/// The work-item number of a tree node: the first three characters of its text, trimmed.
int nodeNumber(const QTreeWidgetItem* node)
{
    // Example: the text "012 Walls" gives "012" and so 12. A text without a leading number gives
    // 0, as QString::toInt does on failure.
    return node->text(0).left(3).trimmed().toInt();
}

/// The child of `parent` for work item `code`; null when there is none.
QTreeWidgetItem* childNodeOf(QTreeWidgetItem* parent, int code)
{
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (nodeNumber(parent->child(i)) == code)
            return parent->child(i);
    return nullptr;
}

} // namespace

WorkItemNavigator::WorkItemNavigator(documents::EstimateDocument& document, EditorEngine& engine,
    LinePostingState& state, DetailPage& page, EditorHost& host, Hooks hooks)
    : document_(document)
    , engine_(engine)
    , state_(state)
    , page_(page)
    , host_(host)
    , hooks_(std::move(hooks))
    , view_(std::make_unique<WorkItemView>(document.lines(), document.lineSource(),
          document.workItems(), document.header(), engine.tables(), state))
{
    connect(&page.tree(), &QTreeWidget::currentItemChanged, this,
        ui::guard([this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            showChosenWorkItem(current, previous);
        }));
    connect(&page.tree(), &QTreeWidget::itemSelectionChanged, this,
        ui::guard([this] { keepSelectionOnCurrentNode(); }));
}

WorkItemNavigator::~WorkItemNavigator()
{
    // Disconnected in the destructor body, before the members the handlers use are destroyed, so a
    // tree signal during destruction cannot reach them.
    disconnect(&page_.tree(), nullptr, this, nullptr);
}

// ---- the detail page ----

void WorkItemNavigator::ShowWorkItem(int kouNo)
{
    // The header record is reread before the top level is shown, unless the header is being
    // edited.
    if (kouNo == 0 && !document_.header().isEditing())
        document_.header().refresh();
    view_->ShowWorkItem(kouNo, panel_);
    showPanel();
}

void WorkItemNavigator::ShowDetailHeader()
{
    view_->ShowDetailHeader(panel_);
    showPanel();
}

void WorkItemNavigator::showPanel()
{
    page_.showPanel(panel_);
}

void WorkItemNavigator::showWorkItemAt(int kouNo, int gyoNo)
{
    ShowWorkItem(kouNo);
    // The line is looked up only after the work item is shown, under the key of document, work
    // item and line number.
    document_.lines().findKey({document_.key(), kouNo, gyoNo});
}

void WorkItemNavigator::FillTreeAndShowTop()
{
    ShowWorkItem(0);
    // The tree is rebuilt after the top level is shown, because the rebuild selects the node of
    // state_.shownWorkItem.
    RebuildWorkItemTree();
}

void WorkItemNavigator::enterSubItem(int code)
{
    // Setting the current node fires currentItemChanged, which shows the sub-item. When the tree
    // has no node for it, the work item is shown directly below.
    if (QTreeWidgetItem* child = childNodeOf(treeNodeOf(state_.shownWorkItem), code))
        selectTreeNode(child);
    if (state_.shownWorkItem != code)
        ShowWorkItem(code);
    // An empty sub-item goes straight into cell editing. Otherwise the grid returns to row
    // selection and the browse guide is shown.
    if (panel_.lineCount == 0) {
        state_.cellEditActive = true;
        return;
    }
    hooks_.endCellEdit();
    controls::ShowInputGuide(
        host_.statusPanels(), BrowseGuide, {state_.cellEditActive, !document_.lines().isEditing()});
}

// ---- the tree ----

void WorkItemNavigator::RebuildWorkItemTree()
{
    QTreeWidget& tree = page_.tree();
    // Signals are blocked so that clearing and re-selecting do not show a work item again.
    const QSignalBlocker blocked(&tree);
    tree.clear();
    db::Table& header = document_.header();
    QString name = header.field(fld::fKMei).asString();
    if (name.isEmpty())
        name = header.field(fld::fMisNo2).asString();
    if (name.isEmpty())
        name = document_.caption();
    auto* top = new QTreeWidgetItem(&tree, {name});
    top->setData(0, KouNoRole, 0);
    addTreeNodes(top, model::TreeEditing(engine_.scope()).FillWorkItemTree(0));
    top->setExpanded(true);
    QTreeWidgetItem* shown = treeNodeOf(state_.shownWorkItem);
    // Every ancestor of the shown node is expanded so that the node is visible.
    for (QTreeWidgetItem* node = shown ? shown->parent() : nullptr; node; node = node->parent())
        node->setExpanded(true);
    tree.setCurrentItem(shown ? shown : top);
}

QTreeWidgetItem* WorkItemNavigator::treeNodeOf(int kouNo) const
{
    // Pre-order walk of the whole tree; the first node with the number wins, which is the top node
    // for 0.
    for (QTreeWidgetItemIterator it(&page_.tree()); *it; ++it)
        if ((*it)->data(0, KouNoRole).toInt() == kouNo)
            return *it;
    return nullptr;
}

void WorkItemNavigator::selectTreeNode(QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    page_.tree().setCurrentItem(node);
}

void WorkItemNavigator::showChosenWorkItem(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!current)
        return;
    // The tree is put back with signals blocked, so the put-back does not re-enter this handler.
    if (document_.lines().isEditing()) {
        {
            const QSignalBlocker blocked(&page_.tree());
            page_.tree().setCurrentItem(previous);
        }
        ui::Messages::warning(EditingRefusal);
        page_.grid().setFocus();
        return;
    }
    const ui::BusyCursor busy;
    const int kouNo = current->data(0, KouNoRole).toInt();
    // The work item is shown and commands refreshed only when the chosen node is another work
    // item. The detail page is brought forward in either case.
    if (kouNo != state_.shownWorkItem) {
        ShowWorkItem(kouNo);
        host_.refreshCommands();
    }
    hooks_.showDetailPage();
}

// The tree selects the node a click or a key went to after its current node changed, also
// when the change was refused and the current node put back: the selection goes back with
// it, so the tree shows the work item the grid shows.
void WorkItemNavigator::keepSelectionOnCurrentNode()
{
    QTreeWidget& tree = page_.tree();
    QTreeWidgetItem* current = tree.currentItem();
    const QList<QTreeWidgetItem*> selected = tree.selectedItems();
    if (!current || (selected.size() == 1 && selected.first() == current))
        return;
    const QSignalBlocker blocked(&tree);
    // Setting the current node again reselects it. Signals stay blocked, so no work item is shown
    // again.
    tree.setCurrentItem(current);
}

// ---- the hierarchy ----

void WorkItemNavigator::showParentWorkItem()
{
    // Read before the tree moves, since the move shows the parent.
    const int left = state_.shownWorkItem;
    db::Table& lines = document_.lines();
    if (lines.isEditing() || left <= 0)
        return;
    QTreeWidgetItem* node = treeNodeOf(left);
    if (!node || !node->parent())
        return;
    // Signals are not blocked here, so currentItemChanged shows the parent. locate then puts the
    // cursor on the line whose fSHin is the work item just left.
    page_.tree().setCurrentItem(node->parent());
    lines.locate(fld::fSHin, {left});
}

bool WorkItemNavigator::showSubItemOfLine()
{
    db::Table& lines = document_.lines();
    if (lines.isEditing() || lines.isEmpty())
        return false;
    const int code = model::decimalTextInt(lines.field(fld::fHinCD).asString());
    // Only a code that isReferenceCode accepts leads into a sub-item.
    if (!model::isReferenceCode(code))
        return false;
    if (QTreeWidgetItem* child = childNodeOf(treeNodeOf(state_.shownWorkItem), code))
        page_.tree().setCurrentItem(child);
    // Returns false when the tree has no node for the code or when that work item did not come to
    // be shown.
    return state_.shownWorkItem == code;
}

void WorkItemNavigator::markPrintFlag(int kouNo, int flag)
{
    if (kouNo == 0)
        return;
    if (QTreeWidgetItem* node = treeNodeOf(kouNo))
        showPrintFlag(*node, flag == 0);
}

std::optional<bool> WorkItemNavigator::shownPrinted(int kouNo) const
{
    // Numbers 0 and below, and numbers without a node, give an empty result.
    const QTreeWidgetItem* node = kouNo > 0 ? treeNodeOf(kouNo) : nullptr;
    if (!node)
        return std::nullopt;
    return node->data(0, PrintedRole).toBool();
}

} // namespace rova::editor
