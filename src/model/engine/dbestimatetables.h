#pragma once

#include "model/engine/estimatetables.h"

#include <memory>
#include <vector>

namespace rova::db {
class Session;
class Transaction;
} // namespace rova::db

namespace rova::model {

/// The estimate engine's tables over the data layer: cursors on the work tables of the
/// session's work alias (RUDUZOD6) and on the calculation formulas of its masters alias
/// (VADEREV6). Rows are found by key; a write assigns only the fields whose value changed.
class DbEstimateTables : public EstimateTables {
public:
    /// Opens the work tables; the formula master is opened when first needed.
    explicit DbEstimateTables(db::Session& session);
    /// The same where the masters alias belongs to another session than the work alias (the
    /// data module's sessions).
    DbEstimateTables(db::Session& session, db::Session& mastersSession);
    ~DbEstimateTables() override;

    std::optional<HeaderRow> header(const QString& misNo) override;
    void updateHeader(const HeaderRow& row) override;
    std::optional<WorkItemRow> workItem(const QString& misNo, int kouNo) override;
    std::vector<WorkItemRow> workItems(const QString& misNo) override;
    std::vector<WorkItemRow> childWorkItems(const QString& misNo, int parent) override;
    void updateWorkItem(const WorkItemRow& row) override;
    void appendWorkItem(const WorkItemRow& row) override;
    void deleteWorkItem(const QString& misNo, int kouNo) override;
    std::vector<LineRow> lines(const QString& misNo, int kouNo) override;
    std::vector<LineRow> rangeLines(const QString& misNo, int kouNo) override;
    std::vector<RangeSpan> rangeSpans(const QString& misNo, int kouNo) override;
    std::vector<LineRow> linesOfKind(const QString& misNo, int kouNo, int kind) override;
    std::optional<LineRow> line(const QString& misNo, int kouNo, int gyoNo) override;
    std::optional<LineRow> referenceLine(const QString& misNo, int kouNo) override;
    std::vector<LineRow> referenceLines(const QString& misNo, int kouNo) override;
    void updateLine(const LineRow& row) override;
    void appendLine(const LineRow& row) override;
    void deleteLine(const QString& misNo, int kouNo, int gyoNo) override;
    void renumberLine(const QString& misNo, int kouNo, int from, int to) override;
    void clearClipboard() override;
    void copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo) override;
    void copyWorkItemToClipboard(const QString& misNo, int kouNo) override;
    std::vector<LineRow> clipboardLines() override;
    std::vector<WorkItemRow> clipboardWorkItems() override;
    void updateClipboardLine(const LineRow& row) override;
    void appendLineFromClipboard(const LineRow& source, const LineRow& target) override;
    void appendWorkItemFromClipboard(const WorkItemRow& source, const WorkItemRow& target) override;
    void deleteEstimateRows(const QString& misNo) override;
    std::optional<CalcFormula> calcFormula(int itemKind, int code) override;
    std::map<std::pair<int, int>, CalcFormula> calcFormulas() override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

    /// Appends a header row with its key and totals (used when an estimate is created).
    void appendHeader(const HeaderRow& row);

private:
    /// The lines of kinds `first` to `last` of a work item in line order.
    std::vector<LineRow> linesOfKinds(const QString& misNo, int kouNo, int first, int last);

    struct Cursors;
    std::unique_ptr<Cursors> cursors_;
    std::vector<std::unique_ptr<db::Transaction>> transactions_;
};

} // namespace rova::model
