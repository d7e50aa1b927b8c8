#pragma once

#include "formats/embeddedreport.h"
#include "formats/layoutstep.h"
#include "formats/row.h"
#include "formats/viewstate.h"

#include <optional>
#include <vector>

namespace rova::formats {

/// One estimate as the estimate files carry it, held in memory between a file and the work
/// tables: rows in the field order of the work tables (the key `fMisNo` left empty; the tables
/// side sets it), plus what the file keeps beside the rows.
struct EstimateContent {
    EstimateContent();

    Row header; ///< Q8KENMEI
    bool hasHeader = false;
    std::vector<Row> lines; ///< Q8MEISAI, in file (primary-key) order, fURL and fImage included
    std::vector<Row> workItems; ///< Q8KBN, in primary-key order
    /// Q7Grid rows in (fPHyo, fNo) order, as the writer takes them.
    std::vector<Row> layoutRows;
    /// How a read stores the layout rows of the file (see LayoutStep).
    std::vector<LayoutStep> layoutSteps;
    /// The columns of the editor's detail grid that generations 1 to 4 store instead of
    /// layout rows, in column order, as Q7Grid rows (fPHyo and fNo unused).
    std::vector<Row> detailColumns;
    /// Q6memo text; empty when the estimate has none.
    QString memo;
    std::vector<EmbeddedReport> reports;
    ViewState view;
    /// The estimate key an undo snapshot was taken from.
    QString snapshotKey;
    /// Version word of the kind-2 record; 0 when the file has none.
    int version = 0;
};

/// The definitions of the work tables the rows follow.
const db::TableDef& headerDef(); ///< Q8KENMEI
const db::TableDef& lineDef(); ///< Q8MEISAI
const db::TableDef& workItemDef(); ///< Q8KBN
const db::TableDef& layoutDef(); ///< Q7Grid

/// Empty rows of the work tables, for building content.
Row newHeaderRow();
Row newLineRow();
Row newWorkItemRow();
Row newLayoutRow();

} // namespace rova::formats
