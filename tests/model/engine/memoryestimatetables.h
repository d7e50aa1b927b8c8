/*
 * Declares work tables held in memory behind the engine's table interface, keyed as the table
 * files are: lines by estimate number, work item number and line number, work items by estimate
 * number and work item number, formulas by item kind and code. All rows sit in one data block so a
 * transaction snapshot copies everything in one assignment. Beyond the interface, tests get a
 * header append, a formula setter and inspection of the transaction depth and line count.
 */
#pragma once

#include "model/engine/estimatetables.h"

#include <map>
#include <set>
#include <tuple>

namespace rova::test {

/// Work tables held in memory, for testing the estimate engine's rules without table files.
/// Transactions snapshot the rows and restore them on rollback.
class MemoryEstimateTables : public model::EstimateTables {
public:
    using LineKey = std::tuple<QString, int, int>;
    using ItemKey = std::pair<QString, int>;

    std::optional<model::HeaderRow> header(const QString& misNo) override;
    void updateHeader(const model::HeaderRow& row) override;
    std::optional<model::WorkItemRow> workItem(const QString& misNo, int kouNo) override;
    std::vector<model::WorkItemRow> workItems(const QString& misNo) override;
    std::vector<model::WorkItemRow> childWorkItems(const QString& misNo, int parent) override;
    void updateWorkItem(const model::WorkItemRow& row) override;
    void appendWorkItem(const model::WorkItemRow& row) override;
    void deleteWorkItem(const QString& misNo, int kouNo) override;
    std::vector<model::LineRow> lines(const QString& misNo, int kouNo) override;
    std::vector<model::LineRow> rangeLines(const QString& misNo, int kouNo) override;
    std::vector<model::RangeSpan> rangeSpans(const QString& misNo, int kouNo) override;
    std::vector<model::LineRow> linesOfKind(const QString& misNo, int kouNo, int kind) override;
    std::optional<model::LineRow> line(const QString& misNo, int kouNo, int gyoNo) override;
    std::optional<model::LineRow> referenceLine(const QString& misNo, int kouNo) override;
    std::vector<model::LineRow> referenceLines(const QString& misNo, int kouNo) override;
    void updateLine(const model::LineRow& row) override;
    void appendLine(const model::LineRow& row) override;
    void deleteLine(const QString& misNo, int kouNo, int gyoNo) override;
    void renumberLine(const QString& misNo, int kouNo, int from, int to) override;
    void clearClipboard() override;
    void copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo) override;
    void copyWorkItemToClipboard(const QString& misNo, int kouNo) override;
    std::vector<model::LineRow> clipboardLines() override;
    std::vector<model::WorkItemRow> clipboardWorkItems() override;
    void updateClipboardLine(const model::LineRow& row) override;
    void appendLineFromClipboard(
        const model::LineRow& source, const model::LineRow& target) override;
    void appendWorkItemFromClipboard(
        const model::WorkItemRow& source, const model::WorkItemRow& target) override;
    void deleteEstimateRows(const QString& misNo) override;
    std::optional<model::CalcFormula> calcFormula(int itemKind, int code) override;
    std::map<std::pair<int, int>, model::CalcFormula> calcFormulas() override
    {
        return data_.formulas;
    }
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

    // Assigns by key, so a second header with the same estimate number replaces the first instead
    // of throwing like the other appends.
    void appendHeader(const model::HeaderRow& row) { data_.headers[row.misNo] = row; }
    // Replaces any formula already stored for the same item kind and code.
    void setCalcFormula(int itemKind, int code, const model::CalcFormula& formula)
    {
        data_.formulas[{itemKind, code}] = formula;
    }
    // Back at 0 once every begin has been matched by a commit or rollback.
    int transactionDepth() const { return depth_; }
    /// Every row, for comparing two states.
    std::size_t lineCount() const { return data_.lines.size(); }

private:
    // Grouping every map in one struct lets beginTransaction copy and rollbackTransaction restore
    // all rows, clipboard included, together.
    struct Data {
        std::map<QString, model::HeaderRow> headers;
        std::map<ItemKey, model::WorkItemRow> items;
        std::map<LineKey, model::LineRow> lines;
        // Clipboard lines keep the key of the line they were copied from.
        std::map<LineKey, model::LineRow> clipLines;
        std::map<ItemKey, model::WorkItemRow> clipItems;
        std::map<std::pair<int, int>, model::CalcFormula> formulas;
    };
    Data data_;
    // Holds the state from the outermost beginTransaction; it is not refreshed by nested begins.
    Data snapshot_;
    int depth_ = 0;
    // Set by a rollback at any depth and cleared only by the outermost begin.
    bool failed_ = false;
};

} // namespace rova::test
