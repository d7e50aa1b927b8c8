#pragma once

#include "core/engine/estimatetables.h"

#include <map>
#include <set>
#include <tuple>

namespace rova::test {

/// Work tables held in memory, for testing the estimate engine's rules without table files.
/// Transactions snapshot the rows and restore them on rollback.
class MemoryEstimateTables : public core::EstimateTables {
public:
    using LineKey = std::tuple<QString, int, int>;
    using ItemKey = std::pair<QString, int>;

    std::optional<core::HeaderRow> header(const QString& misNo) override;
    void updateHeader(const core::HeaderRow& row) override;
    std::optional<core::WorkItemRow> workItem(const QString& misNo, int kouNo) override;
    std::vector<core::WorkItemRow> workItems(const QString& misNo) override;
    std::vector<core::WorkItemRow> childWorkItems(const QString& misNo, int parent) override;
    void updateWorkItem(const core::WorkItemRow& row) override;
    void appendWorkItem(const core::WorkItemRow& row) override;
    void deleteWorkItem(const QString& misNo, int kouNo) override;
    std::vector<core::LineRow> lines(const QString& misNo, int kouNo) override;
    std::vector<core::LineRow> rangeLines(const QString& misNo, int kouNo) override;
    std::optional<core::LineRow> line(const QString& misNo, int kouNo, int gyoNo) override;
    std::optional<core::LineRow> referenceLine(const QString& misNo, int kouNo) override;
    void updateLine(const core::LineRow& row) override;
    void appendLine(const core::LineRow& row) override;
    void deleteLine(const QString& misNo, int kouNo, int gyoNo) override;
    void renumberLine(const QString& misNo, int kouNo, int from, int to) override;
    void clearClipboard() override;
    void copyLineToClipboard(const QString& misNo, int kouNo, int gyoNo) override;
    void copyWorkItemToClipboard(const QString& misNo, int kouNo) override;
    std::vector<core::LineRow> clipboardLines() override;
    std::vector<core::WorkItemRow> clipboardWorkItems() override;
    void updateClipboardLine(const core::LineRow& row) override;
    void appendLineFromClipboard(const core::LineRow& source, const core::LineRow& target) override;
    void appendWorkItemFromClipboard(
        const core::WorkItemRow& source, const core::WorkItemRow& target) override;
    void deleteEstimateRows(const QString& misNo) override;
    std::optional<core::CalcFormula> calcFormula(int itemKind, int code) override;
    void beginTransaction() override;
    void commitTransaction() override;
    void rollbackTransaction() override;

    // Storing by estimate number replaces any header already held under that number.
    void appendHeader(const core::HeaderRow& row) { data_.headers[row.misNo] = row; }
    void setCalcFormula(int itemKind, int code, const core::CalcFormula& formula)
    {
        // Formulas are keyed by the pair (itemKind, code), so setting the same pair twice keeps
        // the last one.
        data_.formulas[{itemKind, code}] = formula;
    }
    int transactionDepth() const { return depth_; }
    /// Every row, for comparing two states.
    std::size_t lineCount() const { return data_.lines.size(); }

private:
    // All tables sit in one struct, so the whole state can be copied as a unit into snapshot_ and
    // back.
    struct Data {
        std::map<QString, core::HeaderRow> headers;
        // Work items are keyed by estimate number and item number, and lines by estimate, item and
        // line number. Ordered maps keep iteration in key order.
        std::map<ItemKey, core::WorkItemRow> items;
        std::map<LineKey, core::LineRow> lines;
        std::map<LineKey, core::LineRow> clipLines;
        std::map<ItemKey, core::WorkItemRow> clipItems;
        std::map<std::pair<int, int>, core::CalcFormula> formulas;
    };
    Data data_;
    // Holds the copy of data_ that a rollback restores.
    Data snapshot_;
    // Depth of nested open transactions, reported by transactionDepth.
    int depth_ = 0;
    bool failed_ = false;
};

} // namespace rova::test
