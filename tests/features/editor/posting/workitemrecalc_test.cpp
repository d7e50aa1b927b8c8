/*
 * Drives WorkItemRecalc on plain table cursors, with no window, over an estimate built row by row
 * in the work tables. The fixture points the work and master aliases at one folder, seeds the
 * header and work item 0, opens the cursors named "window", and makes the quantity and price
 * fields recompute line amounts when they are validated. The first recalculation also installs a
 * settling rule over the lines, and each test reads its results back through DbEstimateTables. The
 * cases cover a line that refers to a sub-item, converting between net and tax-included prices in
 * both tax modes, and a cycle of references that is refused with a warning and leaves the line
 * amounts unwritten.
 */
#include "features/editor/posting/workitemrecalc.h"
#include "model/schema/fieldnames.h"

#include "features/editor/posting/lineamounts.h"
#include "features/editor/posting/linemasters.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/enginemessages.h"
#include "model/engine/engineservices.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linesettlingrule.h"
#include "model/schema/tablenames.h"
#include "platform/db/field.h"
#include "support/editortables.h"

#include <gtest/gtest.h>

using namespace rova;
using namespace rova::editor;
namespace schema = rova::model::schema;

namespace {

// Estimate number that every row in these tests is keyed by.
const QString Key = QStringLiteral("FrmMis");

// Keeps each warning text so that a test can compare the whole list.
class RecordingServices : public model::EngineServices {
public:
    void warn(const QString& text) override { warnings.push_back(text); }
    std::vector<QString> warnings;
};

/// An estimate in the work tables and the recalculation on the window's cursors.
class WorkItemRecalcTest : public ::testing::Test {
protected:
    WorkItemRecalcTest()
    {
        // Both aliases name the same folder, so work and master tables are looked up side by side.
        tables.session().setAlias(QLatin1String(schema::kWorkAlias), tables.folder());
        tables.session().setAlias(QLatin1String(schema::kMastersAlias), tables.folder());
        context.misNo = Key;
        // Sets rate 10, half-away rounding and one unit-price decimal; tests later change taxMode
        // on this same object and expect the recalculation to follow it.
        context.taxRate = 10;
        context.taxRounding = model::RoundingMode::HalfAwayFromZero;
        context.unitPriceDecimals = 1;
        // The rows are appended before any cursor opens, so the cursors start on data that already
        // holds the header and work item 0.
        tables.append(schema::kHeaderTable, {{fld::fMisNo, Key}, {fld::fNyuKu, 0}});
        tables.append(
            schema::kWorkItemsTable, {{fld::fMisNo, Key}, {fld::fKouNo, 0}, {fld::fFLG, 1}});
        engineTables = std::make_unique<model::DbEstimateTables>(tables.session());
        scope = std::make_unique<model::EngineScope>(
            model::EngineScope{*engineTables, services, context});
        for (db::Table* t : {&lines, &workItems, &header})
            t->open();
        // Validating any of these four fields recomputes the current line's amounts through
        // LineAmounts.
        for (const char* field : {fld::fMSu, fld::fGSu, fld::fMTan, fld::fMGen})
            lines.field(QLatin1String(field)).events().onValidate
                = [this](db::Field&) { amounts.CalcLineAmounts(); };
        // Built last, because it needs the opened cursors, the amounts and the scope.
        recalc = std::make_unique<WorkItemRecalc>(lines, workItems, header, amounts, *scope);
    }

    /// The recalculation of the whole estimate, every line it posts passing the settling step
    /// the window's engine installs (the rows added before came as a file brings them).
    bool recalculate()
    {
        // Created on the first call only, and reused by later calls; rows appended before that
        // first call were not passed through it when they were added.
        if (!settling)
            settling = std::make_unique<model::LineSettlingRule>(lines, context);
        // Returns false when the recalculation is refused, as it is for a cycle.
        return recalc->RecalcWorkItem(0, 0);
    }

    void addLine(int kouNo, int gyoNo, const char* code, const char* quantity, const char* price,
        std::vector<std::pair<const char*, QVariant>> more = {})
    {
        // The key and default fields are appended after any entries in `more`. The quantity fills
        // both fMSu and fGSu, and fMGen starts at "0".
        more.insert(more.end(),
            {{fld::fMisNo, Key}, {fld::fKouNo, kouNo}, {fld::fGyoNo, gyoNo}, {fld::fHinCD, code},
                {fld::fMSu, quantity}, {fld::fGSu, quantity}, {fld::fMTan, price},
                {fld::fMGen, "0"}, {fld::fGyoKu, 0}, {fld::fHinsyu, 120}});
        tables.append(schema::kLinesTable, more);
    }

    // Dereferenced unchecked, so the line must exist.
    model::LineRow line(int kouNo, int gyoNo) { return *engineTables->line(Key, kouNo, gyoNo); }

    editor::test::EditorTables tables;
    model::EstimateContext context;
    RecordingServices services;
    std::unique_ptr<model::DbEstimateTables> engineTables;
    std::unique_ptr<model::EngineScope> scope;
    // Members initialise in declaration order, so `tables`, `context` and `services` exist before
    // the cursors, masters and amounts built from them.
    db::Table& lines = tables.closedTable(schema::kLinesTable, "window");
    db::Table& workItems = tables.closedTable(schema::kWorkItemsTable, "window");
    db::Table& header = tables.closedTable(schema::kHeaderTable, "window");
    LineMasters masters{tables.closedTable(schema::kItemKindsTable),
        tables.closedTable(schema::kCompoundFormulasTable),
        tables.closedTable(schema::kClassificationsTable)};
    LineAmounts amounts{lines, workItems, masters, context, services};
    std::unique_ptr<WorkItemRecalc> recalc;
    std::unique_ptr<model::LineSettlingRule> settling;
};

TEST_F(WorkItemRecalcTest, ReferenceLineTakesTheSubItemTotalAndDoublesItsBreakdown)
{
    // Code 12 refers to work item 12, which is appended next as a child of work item 0.
    addLine(0, 1, "12", "2", "0");
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 12}, {fld::fOKouNo, 0}, {fld::fFLG, 1}});
    // Worked example: the sub-item totals 4 × 2500 = 10000, the reference takes that as its price,
    // and its quantity 2 gives 20000, all of it material. The header's currency total holds 20000
    // × 10^4.
    addLine(12, 1, "5001", "4", "2500");

    ASSERT_TRUE(recalculate());

    const model::LineRow reference = line(0, 1);
    EXPECT_EQ(reference.mTan, QStringLiteral("10000"));
    EXPECT_EQ(reference.amounts[0], 20000);
    EXPECT_EQ(reference.amounts[model::TotalsVector::Material], 20000);
    ASSERT_TRUE(header.findKey({Key}));
    EXPECT_EQ(header.field(fld::fKin).asCurrency(), 20000 * 10000LL);
    EXPECT_EQ(header.field(fld::fZai).asFloat(), 20000);
}

TEST_F(WorkItemRecalcTest, TaxIncludedPriceGivesTheNetPriceAndTheOtherWayRound)
{
    // In included mode, 1100 at 10 % gives a net 1000 and an amount of 1000 for quantity 1.
    addLine(0, 1, "5001", "1", "0", {{fld::fSouTan, 1100.0}});
    context.taxMode = model::TaxMode::Included;
    ASSERT_TRUE(recalculate());
    EXPECT_EQ(line(0, 1).mTan, QStringLiteral("1000"));
    EXPECT_EQ(line(0, 1).amounts[0], 1000);

    addLine(0, 2, "5002", "1", "1000");
    // In computed mode, a net 1000 gives 1100 tax-included.
    context.taxMode = model::TaxMode::Computed;
    ASSERT_TRUE(recalculate());
    EXPECT_EQ(line(0, 2).souTan, 1100);
}

TEST_F(WorkItemRecalcTest, CircularReferencesLeaveTheEstimateAsItWasWithTheMessage)
{
    addLine(0, 1, "5001", "3", "100");
    addLine(0, 2, "12", "1", "0");
    tables.append(schema::kWorkItemsTable,
        {{fld::fMisNo, Key}, {fld::fKouNo, 12}, {fld::fOKouNo, 0}, {fld::fFLG, 1}});
    addLine(12, 1, "12", "1", "0");

    EXPECT_FALSE(recalculate());

    EXPECT_EQ(services.warnings, (std::vector<QString>{model::CyclicEstimateMessage.toString()}));
    EXPECT_EQ(line(0, 1).amounts[0], 0);
    EXPECT_FALSE(lines.isEditing());
}

} // namespace
