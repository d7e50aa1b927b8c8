#pragma once

#include "model/engine/calcformula.h"
#include "model/engine/headerrow.h"
#include "model/engine/linerow.h"
#include "model/engine/rangespan.h"
#include "model/engine/workitemrow.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace rova::model {

/// The rows of the work tables the estimate engine works on: headers (Q8KENMEI), work items
/// (Q8KBN), detail lines (Q8MEISAI), the line clipboard (Q8WMEI, Q8WKBN), the other rows of
/// an estimate (memo, grid layout) and the calculation formulas (Q6KIS). The data module
/// provides it over its table cursors; a row is found by its key and written back whole (only
/// the fields that changed reach the table).
class EstimateTables {
public:
    virtual ~EstimateTables() = default;

    virtual std::optional<HeaderRow> header(const QString& misNo) = 0;
    /// Writes the header's totals.
    virtual void updateHeader(const HeaderRow& row) = 0;

    virtual std::optional<WorkItemRow> workItem(const QString& misNo, int kouNo) = 0;
    /// The estimate's work items by number (work item 0 included).
    virtual std::vector<WorkItemRow> workItems(const QString& misNo) = 0;
    /// The work items whose parent is `parent`, by number.
    virtual std::vector<WorkItemRow> childWorkItems(const QString& misNo, int parent) = 0;
    virtual void updateWorkItem(const WorkItemRow& row) = 0;
    virtual void appendWorkItem(const WorkItemRow& row) = 0;
    virtual void deleteWorkItem(const QString& misNo, int kouNo) = 0;

    /// The lines of a work item in line order.
    virtual std::vector<LineRow> lines(const QString& misNo, int kouNo) = 0;
    /// The tax and subtotal lines of a work item in line order.
    virtual std::vector<LineRow> rangeLines(const QString& misNo, int kouNo) = 0;
    /// The spans of the tax and subtotal lines of a work item in line order.
    virtual std::vector<RangeSpan> rangeSpans(const QString& misNo, int kouNo) = 0;
    /// The lines of one kind of a work item in line order.
    virtual std::vector<LineRow> linesOfKind(const QString& misNo, int kouNo, int kind) = 0;
    virtual std::optional<LineRow> line(const QString& misNo, int kouNo, int gyoNo) = 0;
    /// The first line (in code order) whose code refers to work item `kouNo`.
    virtual std::optional<LineRow> referenceLine(const QString& misNo, int kouNo) = 0;
    /// Every line whose code refers to work item `kouNo`, by work item and line number.
    virtual std::vector<LineRow> referenceLines(const QString& misNo, int kouNo) = 0;
    /// Writes a line found by its key.
    virtual void updateLine(const LineRow& row) = 0;
    virtual void appendLine(const LineRow& row) = 0;
    virtual void deleteLine(const QString& misNo, int kouNo, int gyoNo) = 0;
    /// Gives line `from` of a work item the number `to` (which is free).
    virtual void renumberLine(const QString& misNo, int kouNo, int from, int to) = 0;

    virtual void clearClipboard() = 0;
    /// Appends a copy of a line (all fields, same key) to the line clipboard.
    virtual void copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo) = 0;
    /// Appends a copy of a work-item row (all fields, same key) to the clipboard.
    virtual void copyWorkItemToClipboard(const QString& misNo, int kouNo) = 0;
    /// The clipboard lines in key order.
    virtual std::vector<LineRow> clipboardLines() = 0;
    virtual std::vector<WorkItemRow> clipboardWorkItems() = 0;
    virtual void updateClipboardLine(const LineRow& row) = 0;
    /// Appends a line with every field of the clipboard line `source` but the key, then the
    /// key of `target`; the engine fields of `target` are written over it.
    virtual void appendLineFromClipboard(const LineRow& source, const LineRow& target) = 0;
    /// Appends a work item with the fields of clipboard row `source` from fTKin on and key,
    /// flag and parent of `target`.
    virtual void appendWorkItemFromClipboard(const WorkItemRow& source, const WorkItemRow& target)
        = 0;

    /// Deletes every row of the estimate in every work table (header, work items, lines,
    /// memo, grid layout).
    virtual void deleteEstimateRows(const QString& misNo) = 0;

    /// The calculation formula of an item kind and code, if the master has one.
    virtual std::optional<CalcFormula> calcFormula(int itemKind, int code) = 0;
    /// Every calculation formula of the master by item kind and code.
    virtual std::map<std::pair<int, int>, CalcFormula> calcFormulas() = 0;

    /// Bulk work runs in one transaction (nested calls join the outer one).
    virtual void beginTransaction() = 0;
    virtual void commitTransaction() = 0;
    virtual void rollbackTransaction() = 0;
};

} // namespace rova::model
