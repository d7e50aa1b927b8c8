#pragma once

#include "features/editor/grid/workitempanel.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

class DetailPage;
class EditorEngine;
class EditorHost;
class WorkItemView;
struct LinePostingState;

/// The work-item view of an editor window: which work item the detail page shows, its panel,
/// and the tree of work items beside the grid. Choosing a node shows its work item (refused
/// while a line is edited); the hierarchy moves go up to the parent and down into the
/// sub-item of the current line; a posted reference line leads into its sub-item.
class WorkItemNavigator : public QObject {
    Q_OBJECT
public:
    /// What the window does for the view.
    struct Hooks {
        /// The detail page becomes the current page.
        std::function<void()> showDetailPage;
        /// Returns the grid to row selection and runs the column-enter handler.
        std::function<void()> endCellEdit;
    };

    WorkItemNavigator(documents::EstimateDocument& document, EditorEngine& engine,
        LinePostingState& state, DetailPage& page, EditorHost& host, Hooks hooks);
    ~WorkItemNavigator() override;

    /// ShowWorkItem: posts a line being edited, then shows work item `kouNo` (0 the top
    /// level).
    void ShowWorkItem(int kouNo);
    /// ShowDetailHeader: the print settings of the shown work item.
    void ShowDetailHeader();
    /// Shows work item `kouNo` and makes its line `gyoNo` current.
    void showWorkItemAt(int kouNo, int gyoNo);
    /// Shows the top level and fills the tree.
    void FillTreeAndShowTop();
    /// The page moves into the sub-item a reference line was posted with (through its tree
    /// node when the tree shows one).
    void enterSubItem(int code);
    /// Fills the tree from the estimate's work items and selects the node of the shown work
    /// item (or the top) without showing it again.
    void RebuildWorkItemTree();
    /// The tree node of work item `kouNo` (the top node for 0); null when there is none.
    QTreeWidgetItem* treeNodeOf(int kouNo) const;
    /// The tree node of work item `kouNo` shows whether its breakdown is printed (`flag` 0)
    /// or not (1, greyed).
    void markPrintFlag(int kouNo, int flag);
    /// Whether the tree shows work item `kouNo`'s breakdown as printed; empty for the top
    /// level and a work item not in the tree.
    std::optional<bool> shownPrinted(int kouNo) const;
    /// What the panel shows of the shown work item.
    const WorkItemPanel& panel() const { return panel_; }

    /// 上の階層へ: the parent work item, with the cursor on the line that leads to the one
    /// left. Nothing while a line is edited or at the top.
    void showParentWorkItem();
    /// 下の階層へ: the sub-item the current line refers to; true when the page shows it.
    bool showSubItemOfLine();

private:
    /// Tree1Change: the work item of the chosen node is shown on the detail page; refused
    /// while a line is edited (the tree goes back to `previous`).
    void showChosenWorkItem(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    /// The selection stays on the current node (a refused change puts both back).
    void keepSelectionOnCurrentNode();
    void showPanel();
    void selectTreeNode(QTreeWidgetItem* node);

    documents::EstimateDocument& document_;
    EditorEngine& engine_;
    LinePostingState& state_;
    DetailPage& page_;
    EditorHost& host_;
    Hooks hooks_;
    std::unique_ptr<WorkItemView> view_;
    WorkItemPanel panel_;
};

} // namespace rova::editor
