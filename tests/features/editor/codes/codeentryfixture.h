#pragma once

#include "features/editor/codes/codeentrymasters.h"
#include "features/editor/codes/itemcodeentry.h"
#include "features/editor/codes/setexpansion.h"
#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linemasters.h"
#include "features/editor/posting/lineposting.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "support/editortables.h"
#include "support/uiscript.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace rova::editor::test {

/// Labour-factor choices answered from a queue and recorded.
class ScriptedServices : public model::EngineServices {
public:
    std::optional<int> chooseLabourFactor(const model::LabourFactorRequest& request) override
    {
        requests.push_back(request);
        return answer;
    }
    std::vector<model::LabourFactorRequest> requests;
    std::optional<int> answer;
};

/// An estimate in the work tables with the items masters beside it and the window's line
/// cursor carrying the editor's handlers: the code's validation fills lines, quantities and
/// prices recompute the amounts, posts run the before- and after-post handlers.
class CodeEntryTest : public ::testing::Test {
protected:
    CodeEntryTest();
    ~CodeEntryTest() override;

    void addWorkItem(int kouNo, int parent);
    /// A stored line of work item 0 (or `kouNo`).
    void addLine(int gyoNo, const QString& code, const QString& quantity, const QString& price,
        int kind = 0, int kouNo = 0);
    /// A subtotal line over lines `first` to `last`.
    void addSubtotal(int gyoNo, int first, int last, int kouNo = 0);
    void addItem(int code, const QString& name, const QString& unit, double price,
        std::optional<double> cost = std::nullopt);
    void addSetRow(int set, int row, int member, int multiplier);
    /// Recomputes every total, as opening an estimate leaves it.
    void settle();

    /// Shows work item `kouNo` with line `gyoNo` current.
    void show(int kouNo, int gyoNo = 1);
    /// Types `code` into the code of the current line (edit) or of a new line at `insertAt`.
    void enterCode(const QString& code);
    void insertCode(int insertAt, const QString& code);

    /// "line:code" of each stored line of a work item.
    std::vector<QString> codesOf(int kouNo);
    std::optional<model::LineRow> line(int gyoNo, int kouNo = 0);
    QString text(const char* field) const;
    double headerTotal();

    /// Answers the set-count dialog with `count` (nullopt: cancels it).
    void answerSetCount(std::optional<QString> count);

    rova::test::UiScript ui;
    EditorTables tables;
    model::EstimateContext context;
    ScriptedServices services;
    std::unique_ptr<model::DbEstimateTables> engineTables;
    std::unique_ptr<model::EngineScope> scope;
    db::Table& lines;
    db::Table& workItems;
    db::Table& moduleLines;
    LineMasters lineMasters;
    CodeEntryMasters masters;
    LineAmounts amounts;
    LinePostingState state;
    int& codeEntryMode = state.codeEntryMode;
    ItemCodeSettings settings;
    std::unique_ptr<LinePosting> posting;
    std::unique_ptr<SetExpansion> expansion;
    std::unique_ptr<ItemCodeEntry> entry;
    /// Whether a post tried while the set-count dialog was open went through.
    std::optional<bool> postDuringDialog;
    int shownAfterExpansion = -1;
};

} // namespace rova::editor::test
