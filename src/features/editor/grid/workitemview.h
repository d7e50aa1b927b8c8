#pragma once

#include "features/editor/grid/workitempanel.h"

#include <QString>

namespace rova::model {
class EstimateTables;
}

namespace rova::db {
class DataSource;
class Table;
} // namespace rova::db

namespace rova::editor {

struct LinePostingState;

/// Switches the detail page to one work item: ranges the window's line table to its lines
/// (with the line source off and the code validation detached, so moving fills no line) and
/// fills the panel with its name and totals, taken from the line that refers to it or, for
/// the top level, from the header.
class WorkItemView {
public:
    WorkItemView(db::Table& lines, db::DataSource& lineSource, db::Table& workItems,
        db::Table& header, model::EstimateTables& tables, LinePostingState& state);

    /// ShowWorkItem: posts a line being edited, then shows work item `kouNo`; labels whose
    /// source is missing keep their text.
    void ShowWorkItem(int kouNo, WorkItemPanel& panel);

    /// ShowDetailHeader: the print settings of the shown work item.
    void ShowDetailHeader(WorkItemPanel& panel);

private:
    void fillFromReference(int kouNo, WorkItemPanel& panel);
    void fillFromHeader(WorkItemPanel& panel);

    db::Table& lines_;
    db::DataSource& lineSource_;
    db::Table& workItems_;
    db::Table& header_;
    model::EstimateTables& tables_;
    LinePostingState& state_;
};

} // namespace rova::editor
