#pragma once

#include "memoryestimatetables.h"

#include "model/engine/costclasses.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/formulalines.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/treeediting.h"
#include "model/engine/wholeestimate.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace rova::test {

/// Services that record every message and answer the labour-factor choice from a queue.
class RecordingServices : public model::EngineServices {
public:
    void warn(const QString& text) override { warnings.push_back(text); }
    void warnYesOnly(const QString& text) override { yesOnlyWarnings.push_back(text); }
    std::optional<int> chooseLabourFactor(const model::LabourFactorRequest& request) override
    {
        choiceRequests.push_back(request);
        if (choices.empty())
            return std::nullopt;
        const auto slot = choices.front();
        choices.pop_front();
        return slot;
    }
    void workItemPrintFlagChanged(int kouNo, int value) override
    {
        printFlagChanges.emplace_back(kouNo, value);
    }

    QStringList warnings;
    QStringList yesOnlyWarnings;
    std::vector<model::LabourFactorRequest> choiceRequests;
    std::deque<std::optional<int>> choices;
    std::vector<std::pair<int, int>> printFlagChanges;
};

/// Builds estimates line by line, as the file readers and the editor leave them in the work
/// tables: every line appended at the end of its work item, amounts of item lines computed
/// and classified.
class EstimateBuilder {
public:
    using HeaderAppender = std::function<void(const model::HeaderRow&)>;
    EstimateBuilder(model::EstimateTables& tables, HeaderAppender appendHeader,
        const model::EstimateContext& context);
    EstimateBuilder(MemoryEstimateTables& tables, const model::EstimateContext& context);

    /// The header row and work item 0.
    EstimateBuilder& header(int nyuKu = 0);
    /// An item line: quantity (estimate and cost), unit price and unit cost.
    model::LineRow& item(int kouNo, int code, double quantity, double price, double cost = 0,
        int hinsyu = 100, int kind = model::LineNormal);
    /// A reference line in `parent` to a new work item `kouNo`.
    model::LineRow& subItem(
        int parent, int kouNo, double quantity, const QString& name = {}, double costQuantity = -1);
    /// A reference line in `parent` to the existing work item `kouNo` (one more line referring
    /// to it).
    model::LineRow& reference(int parent, int kouNo, double quantity, double costQuantity = -1);
    model::LineRow& subtotal(int kouNo, int first, int last);
    model::LineRow& tax(int kouNo, int first, int last);
    model::LineRow& payment(int kouNo, double amount);
    model::LineRow& note(int kouNo, const QString& text);
    /// Any line, numbered after the last line of its work item.
    model::LineRow& append(model::LineRow row);

private:
    int nextLineNo(int kouNo);

    model::EstimateTables& tables_;
    HeaderAppender appendHeader_;
    const model::EstimateContext& context_;
    model::LineRow last_;
};

/// The editor's steps around the engine, for tests on any tables.
namespace editor {
/// A new quantity on an item line, its amounts and classes, written without a roll-up.
void setQuantity(const model::EngineScope& scope, int kouNo, int gyoNo, double quantity);
/// A new quantity on an item line: amounts, classes, range lines, roll-up.
void postQuantity(const model::EngineScope& scope, int kouNo, int gyoNo, double quantity);
/// A new quantity on a reference line: the sub-item is rolled up through it.
void postReferenceQuantity(const model::EngineScope& scope, int kouNo, int gyoNo, double quantity);
/// Range lines and roll-up of every work item, deepest first, as after reading a file.
void rollUpAll(const model::EngineScope& scope);
/// Delete one line: delete, renumber, apply range shifts, recalculate.
void deleteLine(const model::EngineScope& scope, int kouNo, int gyoNo);
/// Copy lines first..last of a work item to the clipboard and rebase their ranges.
void copyLines(const model::EngineScope& scope, int kouNo, int first, int last);
} // namespace editor

/// A fresh estimate "FrmMis" in memory tables with the engine parts over it.
class EngineTest : public ::testing::Test {
public:
    EngineTest();

    model::EngineScope scope() { return {tables, services, context}; }
    model::TotalsRollup rollup() { return model::TotalsRollup(scope()); }
    model::WholeEstimate whole() { return model::WholeEstimate(scope()); }
    model::TreeEditing editing() { return model::TreeEditing(scope()); }
    model::FormulaLines formulas() { return model::FormulaLines(scope()); }

    model::LineRow lineAt(int kouNo, int gyoNo);
    model::WorkItemRow itemAt(int kouNo);
    model::HeaderRow headerRow();
    /// The editor's post of a new quantity on an item line: amounts, classes, range lines,
    /// roll-up.
    void postQuantity(int kouNo, int gyoNo, double quantity);
    /// Range lines and roll-up of every work item, deepest first, as after reading a file.
    void rollUpAll();
    /// Line numbers of a work item in order.
    std::vector<int> lineNumbers(int kouNo);

    MemoryEstimateTables tables;
    RecordingServices services;
    model::EstimateContext context;
    EstimateBuilder build{tables, context};
};

} // namespace rova::test
