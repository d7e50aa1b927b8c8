#pragma once

#include "features/editor/workitempanel.h"
#include "model/engine/enginescope.h"
#include "model/engine/estimatecontext.h"
#include "model/taxmode.h"

#include <QString>

#include <functional>
#include <memory>

class QTreeWidgetItem;

namespace rova::model {
class DbEstimateTables;
}

namespace rova::db {
class Table;
}

namespace rova::documents {
class EditorEngineServices;
class EstimateDocument;
} // namespace rova::documents

namespace rova::editor {

class HeaderPosting;
class LineAmounts;
class LineMasters;
class LinePosting;
class EstimateEditor;
class WorkItemRecalc;
class WorkItemView;

/// What the estimate editor window runs while its estimate is edited. It owns the line
/// computations, the line and header posting handlers, the work-item view and the recursive
/// recalculation over one estimate context, and attaches their handlers to the window's
/// tables, fields and tree: quantities and prices recompute their line when they change, a
/// posted line is renumbered and rolled up to the header and the document's automatic backup
/// copy is asked for, the header gets its registration date, and a tree node shows its work
/// item.
class EditorWiring {
public:
    /// Attaches the handlers to `window`'s tables and tree; the window's tables are open.
    explicit EditorWiring(EstimateEditor& window);
    /// Detaches every handler it attached.
    ~EditorWiring();
    EditorWiring(const EditorWiring&) = delete;
    EditorWiring& operator=(const EditorWiring&) = delete;

    /// Reads the estimate context again from the header row the window stands on, the
    /// settings record and the mirrors (after loading, after a header post, after the
    /// settings changed).
    void refreshContext();
    const model::EstimateContext& context() const { return context_; }
    /// The engine over the work tables for this estimate.
    model::EngineScope scope();
    documents::EditorEngineServices& services() { return *services_; }
    LineAmounts& amounts() { return *amounts_; }
    LinePosting& posting() { return *posting_; }
    HeaderPosting& headerPosting() { return *headerPosting_; }
    /// What the detail page's header panel shows.
    const WorkItemPanel& panel() const { return panel_; }

    /// ShowWorkItem: posts a line being edited, then shows work item `kouNo`.
    void ShowWorkItem(int kouNo);
    /// ShowDetailHeader.
    void ShowDetailHeader();
    /// Shows work item `kouNo` and makes its line `gyoNo` current.
    void showWorkItemAt(int kouNo, int gyoNo);
    /// After a line was posted or cancelled: in line mode the grid returns to row selection;
    /// the column-enter handler runs.
    void endCellEdit();
    /// Fills the tree from the estimate's work items and selects the node of the shown work
    /// item (or the top) without showing it again.
    void RebuildWorkItemTree();
    /// The tree node of work item `kouNo` (the top node for 0); null when there is none.
    QTreeWidgetItem* treeNodeOf(int kouNo) const;
    /// Recalculates work item `kouNo` with everything below it, with the line table's post
    /// handlers and the tax fields' validation detached and the grid not following, then
    /// shows the shown work item again. False when the references run in a circle.
    bool RecalcWorkItem(int kouNo, model::TaxMode taxMode, int compoundOption);

    // Handlers of the window's tables.
    void TblMeiBeforePost();
    void TblMeiAfterPost();
    void TblMeiAfterInsert();
    void TblMeiAfterCancel();
    void TblKenBeforePost();
    void TblKenAfterPost();
    /// The tree's selection changed: refused while a line is edited, otherwise the chosen
    /// work item is shown on the detail page.
    void Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous);

private:
    void attachHandlers();
    void detachHandlers();
    void showPanel();
    void enterSubItem(int code);
    void reportStatus(const QString& text);
    void selectTreeNode(QTreeWidgetItem* node);
    int lineCodeColumn() const;

    EstimateEditor& window_;
    documents::EstimateDocument& document_;
    model::EstimateContext context_;
    std::unique_ptr<documents::EditorEngineServices> services_;
    std::unique_ptr<model::DbEstimateTables> tables_;
    std::unique_ptr<db::Table> moduleLines_;
    std::unique_ptr<LineMasters> masters_;
    std::unique_ptr<LineAmounts> amounts_;
    std::unique_ptr<LinePosting> posting_;
    std::unique_ptr<WorkItemView> view_;
    std::unique_ptr<WorkItemRecalc> recalc_;
    std::unique_ptr<HeaderPosting> headerPosting_;
    WorkItemPanel panel_;
    QString kouRen_;
};

} // namespace rova::editor
