// The engine over the data layer's work tables: the same results as over memory tables,
// removal of an estimate's rows, whole-row copies through the clipboard, transactions.

#include "engine/enginefixture.h"
#include "model/schema/fieldnames.h"

#include "model/engine/dbestimatetables.h"
#include "model/engine/decimaltext.h"
#include "model/engine/enginemessages.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "support/tablefile.h"
#include "support/tempdir.h"

#include <random>

namespace rova::test {
namespace {

using namespace rova::model;

/// Work and masters folders with every table of the schema, and a session on them.
class DbEngineTest : public ::testing::Test {
public:
    // Maps the work and masters aliases to fresh temporary folders, creates every schema table
    // file of each folder, and only then opens the database-backed tables on the session, so each
    // test starts from empty tables for estimate FrmMis at a 10 % tax rate.
    DbEngineTest()
    {
        session.setAlias(QString::fromLatin1(schema::kWorkAlias), work.path());
        session.setAlias(QString::fromLatin1(schema::kMastersAlias), masters.path());
        for (const auto* def : schema::tableDefsIn(schema::TableFolder::Work))
            rova::test::createTableFile(work.path(), *def);
        for (const auto* def : schema::tableDefsIn(schema::TableFolder::Masters))
            rova::test::createTableFile(masters.path(), *def);
        context.misNo = QStringLiteral("FrmMis");
        context.taxRate = 10;
        dbTables = std::make_unique<DbEstimateTables>(session);
    }

    // The caller owns the returned table, which is already open on this fixture's session.
    std::unique_ptr<db::Table> open(const char* alias, const char* name)
    {
        auto table = std::make_unique<db::Table>(session);
        table->setDatabaseName(QString::fromLatin1(alias));
        table->setTableName(QString::fromLatin1(name));
        table->open();
        return table;
    }
    // Counts every row of the work table, whatever its estimate number.
    int rowCount(const char* name) { return open(schema::kWorkAlias, name)->recordCount(); }
    EngineScope dbScope() { return {*dbTables, services, context}; }
    // The header appender calls dbTables->appendHeader directly, so headers built here land in the
    // database rows like the other rows.
    EstimateBuilder dbBuilder()
    {
        return EstimateBuilder(
            *dbTables, [this](const HeaderRow& row) { dbTables->appendHeader(row); }, context);
    }

    TempDir work;
    TempDir masters;
    db::Session session{QStringLiteral("Session0")};
    EstimateContext context;
    RecordingServices services;
    std::unique_ptr<DbEstimateTables> dbTables;
};

/// Both backends' rows of the estimate, compared field by field.
void expectSameRows(EstimateTables& expected, EstimateTables& actual, const QString& misNo,
    const std::string& where)
{
    const auto h1 = expected.header(misNo);
    const auto h2 = actual.header(misNo);
    // Both backends must agree on whether a header exists before any totals are compared.
    ASSERT_EQ(h1.has_value(), h2.has_value()) << where;
    if (h1) {
        for (int p = 0; p < TotalsVector::Size; ++p)
            ASSERT_DOUBLE_EQ(h1->totals[p], h2->totals[p]) << where << " header " << p;
    }
    // Work items are paired by position, so both backends must return them in the same order,
    // which for memory tables is work item number order.
    const auto items1 = expected.workItems(misNo);
    const auto items2 = actual.workItems(misNo);
    ASSERT_EQ(items1.size(), items2.size()) << where;
    for (std::size_t i = 0; i < items1.size(); ++i) {
        const WorkItemRow& a = items1[i];
        const WorkItemRow& b = items2[i];
        ASSERT_EQ(a.kouNo, b.kouNo) << where;
        ASSERT_EQ(std::tie(a.flg, a.oKouNo, a.prtCD, a.prtFlg, a.rouTan, a.rouGen),
            std::tie(b.flg, b.oKouNo, b.prtCD, b.prtFlg, b.rouTan, b.rouGen))
            << where << " work item " << a.kouNo;
        ASSERT_EQ(a.totals.values(), b.totals.values()) << where << " work item " << a.kouNo;
        const auto lines1 = expected.lines(misNo, a.kouNo);
        const auto lines2 = actual.lines(misNo, a.kouNo);
        ASSERT_EQ(lines1.size(), lines2.size()) << where << " work item " << a.kouNo;
        for (std::size_t j = 0; j < lines1.size(); ++j) {
            const LineRow& x = lines1[j];
            const LineRow& y = lines2[j];
            // The line number is compared first, so a renumbering that differs between the
            // backends shows up before any amount does.
            ASSERT_EQ(std::tie(x.gyoNo, x.hinCD, x.gyoKu, x.hinsyu, x.mSu, x.gSu, x.mTan, x.mGen,
                          x.tanStr, x.masTan, x.masGen, x.souTan, x.souKin, x.rouTan),
                std::tie(y.gyoNo, y.hinCD, y.gyoKu, y.hinsyu, y.mSu, y.gSu, y.mTan, y.mGen,
                    y.tanStr, y.masTan, y.masGen, y.souTan, y.souKin, y.rouTan))
                << where << " line " << a.kouNo << "/" << x.gyoNo;
            ASSERT_EQ(x.amounts, y.amounts) << where << " line " << a.kouNo << "/" << x.gyoNo;
            ASSERT_EQ(x.mKake, y.mKake) << where << " line " << a.kouNo << "/" << x.gyoNo;
        }
    }
}

// Every edit is run with the same arguments on memory tables and on database tables, and all rows
// are compared after each step; the fixed seed makes the sequence of edits repeatable.
TEST_F(DbEngineTest, RandomEditsGiveTheSameRowsAsMemoryTables)
{
    MemoryEstimateTables memory;
    const EngineScope memoryScope{memory, services, context};
    EstimateBuilder memoryBuild(memory, context);
    EstimateBuilder dbBuild = dbBuilder();
    std::mt19937 random(7);
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Each backend has its own builder, since a builder numbers new lines from the rows of its own
    // tables.
    auto both = [&](auto&& step) {
        step(memoryScope, memoryBuild);
        step(dbScope(), dbBuild);
    };

    both([](const EngineScope&, EstimateBuilder& b) { b.header(); });
    // Sub-items 1 and 2 hang under work item 0 and the rest alternate by parity: 3 and 5 under 2,
    // 4 and 6 under 1, with quantities 1, 1.5, 2 or 2.5.
    for (int kouNo = 1; kouNo <= 6; ++kouNo) {
        const int parent = kouNo <= 2 ? 0 : 1 + (kouNo % 2);
        const double quantity = 1 + pick(4) * 0.5;
        both([&](const EngineScope&, EstimateBuilder& b) { b.subItem(parent, kouNo, quantity); });
    }
    // Thirty item lines go into random work items 0 to 6, each with a unit cost of half its price.
    for (int i = 0; i < 30; ++i) {
        const int kouNo = pick(7);
        const int code = 1001 + pick(100);
        const double quantity = 1 + pick(10);
        const double price = 100 + pick(1000);
        both([&](const EngineScope&, EstimateBuilder& b) {
            b.item(kouNo, code, quantity, price, price / 2);
        });
    }
    both([](const EngineScope&, EstimateBuilder& b) {
        b.tax(0, 1, 2);
        b.subtotal(1, 1, 3);
    });
    both([](const EngineScope& s, EstimateBuilder&) { editor::rollUpAll(s); });
    expectSameRows(memory, *dbTables, context.misNo, "built");

    // Steps stop after a fatal failure, since later comparisons would only report the same
    // divergence again.
    for (int step = 0; step < 30 && !HasFatalFailure(); ++step) {
        const auto items = memory.workItems(context.misNo);
        // The work item, line and paste target are always drawn from the memory tables, so both
        // backends receive identical arguments.
        const int kouNo
            = items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))].kouNo;
        const auto lines = memory.lines(context.misNo, kouNo);
        if (lines.empty())
            continue;
        const LineRow& line = lines[static_cast<std::size_t>(pick(static_cast<int>(lines.size())))];
        // Op 0 posts a new quantity, 1 deletes the line, 2 copies it and pastes it elsewhere, and
        // 3 recalculates the whole estimate and assigns print codes; op 0 on a line that is
        // neither an item nor a reference falls through to the whole recalculation.
        const int op = pick(4);
        const double quantity = 1 + pick(8) * 0.5;
        const int into
            = items[static_cast<std::size_t>(pick(static_cast<int>(items.size())))].kouNo;
        // The paste position ranges from 1 to one past the last line, so pasting after the end is
        // also exercised.
        const int at = 1 + pick(static_cast<int>(memory.lines(context.misNo, into).size()) + 1);
        both([&](const EngineScope& s, EstimateBuilder&) {
            if (op == 0 && line.isItemLine())
                editor::postQuantity(s, kouNo, line.gyoNo, quantity);
            else if (op == 0 && line.isReference())
                editor::postReferenceQuantity(s, kouNo, line.gyoNo, quantity);
            else if (op == 1)
                editor::deleteLine(s, kouNo, line.gyoNo);
            else if (op == 2) {
                editor::copyLines(s, kouNo, line.gyoNo, line.gyoNo);
                TreeEditing(s).PasteLinesFromWork(into, at);
            } else {
                WholeEstimate(s).RecalcWholeEstimate();
                WholeEstimate(s).AssignPrintCodes();
            }
        });
        expectSameRows(memory, *dbTables, context.misNo, "step " + std::to_string(step));
    }
    // After all random edits the database totals must still pass the consistency check, and no
    // warning may have been raised along the way.
    EXPECT_EQ(WholeEstimate(dbScope()).FindInconsistentWorkItem(), -1);
    EXPECT_TRUE(services.warnings.isEmpty());
}

// Two estimates, FrmMis and FrmMis_1, each get a header, work items 0 and 1, one reference line,
// one memo row and three grid rows; clearing FrmMis must leave exactly the other estimate's rows:
// 1 header, 2 work items, 1 line, 1 memo and 3 grid rows.
TEST_F(DbEngineTest, ClearEstimateWorkRowsDeletesOnlyItsKeyInEveryWorkTable)
{
    for (const QString& misNo : {QStringLiteral("FrmMis"), QStringLiteral("FrmMis_1")}) {
        EstimateContext other = context;
        other.misNo = misNo;
        EstimateBuilder(
            *dbTables, [this](const HeaderRow& row) { dbTables->appendHeader(row); }, other)
            .header()
            .subItem(0, 1, 1);
        // The memo and grid rows are written straight into their tables, so the clear is checked
        // on tables the builder never fills.
        auto memo = open(schema::kWorkAlias, schema::kMemoTable);
        memo->append();
        memo->field(fld::fMisNo).setAsString(misNo);
        memo->field(fld::fMemo).setAsString(QStringLiteral("メモ"));
        memo->post();
        auto grid = open(schema::kWorkAlias, schema::kGridLayoutTable);
        for (int column = 1; column <= 3; ++column) {
            grid->append();
            grid->field(fld::fMisNo).setAsString(misNo);
            grid->field(fld::fPHyo).setAsInteger(1);
            grid->field(fld::fNo).setAsInteger(column);
            grid->post();
        }
    }
    WholeEstimate(dbScope()).ClearEstimateWorkRows();
    EXPECT_EQ(rowCount(schema::kHeaderTable), 1);
    EXPECT_EQ(rowCount(schema::kWorkItemsTable), 2);
    EXPECT_EQ(rowCount(schema::kLinesTable), 1);
    EXPECT_EQ(rowCount(schema::kMemoTable), 1);
    EXPECT_EQ(rowCount(schema::kGridLayoutTable), 3);
    EXPECT_FALSE(dbTables->header(context.misNo));
    EXPECT_TRUE(dbTables->header(QStringLiteral("FrmMis_1")));
}

TEST_F(DbEngineTest, PasteCarriesEveryFieldOfTheCopiedRows)
{
    EstimateBuilder build = dbBuilder();
    build.header();
    build.subItem(0, 1, 1, QStringLiteral("基礎"));
    build.item(1, 1001, 2, 100);
    {
        // The remark, image and layout fields are set directly on the table rows, outside the
        // engine's row types, so the paste can only carry them by copying whole rows.
        auto lines = open(schema::kWorkAlias, schema::kLinesTable);
        ASSERT_TRUE(lines->findKey({context.misNo, 1, 1}));
        lines->edit();
        lines->field(fld::fBikou).setAsString(QStringLiteral("備考"));
        lines->field(fld::fImage).setAsBytes(QByteArray("\xff\xd8picture", 9));
        lines->post();
        auto items = open(schema::kWorkAlias, schema::kWorkItemsTable);
        ASSERT_TRUE(items->findKey({context.misNo, 1}));
        items->edit();
        items->field(fld::fLayout).setAsInteger(3);
        items->post();
    }
    editor::rollUpAll(dbScope());
    editor::copyLines(dbScope(), 0, 1, 1);
    // Pasting the reference at position 2 of the top work item creates work item 2 as a copy of
    // work item 1: its line keeps the remark and image, the new reference carries code 2, and the
    // copied work item keeps its layout and hangs under 0 with flag 1; the header becomes 2
    // references x (2 x 100) = 400.
    ASSERT_TRUE(TreeEditing(dbScope()).PasteLinesFromWork(0, 2));

    auto lines = open(schema::kWorkAlias, schema::kLinesTable);
    ASSERT_TRUE(lines->findKey({context.misNo, 2, 1}));
    EXPECT_EQ(lines->field(fld::fBikou).asString(), QStringLiteral("備考"));
    EXPECT_EQ(lines->field(fld::fImage).asBytes(), QByteArray("\xff\xd8picture", 9));
    ASSERT_TRUE(lines->findKey({context.misNo, 0, 2}));
    EXPECT_EQ(lines->field(fld::fHinCD).asString(), QStringLiteral("2"));
    EXPECT_EQ(lines->field(fld::fSHin).asInteger(), 2);
    auto items = open(schema::kWorkAlias, schema::kWorkItemsTable);
    ASSERT_TRUE(items->findKey({context.misNo, 2}));
    EXPECT_EQ(items->field(fld::fLayout).asInteger(), 3);
    EXPECT_EQ(items->field(fld::fOKouNo).asInteger(), 0);
    EXPECT_EQ(items->field(fld::fFLG).asInteger(), 1);
    EXPECT_EQ(dbTables->header(context.misNo)->totals[TotalsVector::Amount], 400);
}

TEST_F(DbEngineTest, FailedPasteLeavesTheTablesAsTheyWere)
{
    EstimateBuilder build = dbBuilder();
    build.header();
    // Two reference lines to work items 1 and 2 are appended without any work item rows, then
    // every work item number up to MaxWorkItemNo except 500 is taken by a detached row, so a
    // single number is left for the copied references.
    LineRow reference;
    reference.kouNo = 0;
    reference.hinCD = QStringLiteral("1"); // its work item has no row
    reference.mSu = QStringLiteral("1");
    build.append(reference);
    reference.hinCD = QStringLiteral("2");
    build.append(reference);
    editor::copyLines(dbScope(), 0, 1, 2);
    for (int n = 1; n <= MaxWorkItemNo; ++n) {
        if (n == 500)
            continue;
        WorkItemRow row;
        row.misNo = context.misNo;
        row.kouNo = n;
        row.oKouNo = DetachedParentNo;
        dbTables->appendWorkItem(row);
    }
    // The paste fails with the too-many-work-items warning, and the rollback must leave the two
    // original lines, no work item 500 and the first line still referring to work item 1.
    EXPECT_FALSE(TreeEditing(dbScope()).PasteLinesFromWork(0, 1));
    EXPECT_EQ(services.yesOnlyWarnings, QStringList{TooManyWorkItemsMessage.toString()});
    EXPECT_EQ(rowCount(schema::kLinesTable), 2);
    EXPECT_FALSE(dbTables->workItem(context.misNo, 500));
    EXPECT_EQ(dbTables->line(context.misNo, 0, 1)->hinCD, QStringLiteral("1"));
}

// A formula row written into the masters table is read back by its two codes; maru1 was never set
// and reads as empty, while maru2, set to 0, reads as 0, and a code with no row gives no formula.
TEST_F(DbEngineTest, FormulaRowsFromTheMaster)
{
    auto formulas = open(schema::kMastersAlias, schema::kCalcFormulasTable);
    formulas->append();
    formulas->field(fld::fCD1).setAsInteger(500);
    formulas->field(fld::fCD2).setAsInteger(5001);
    formulas->field(fld::fSyuTai).setAsInteger(2);
    formulas->field(fld::fSiki1).setAsString(QStringLiteral("K*0.05"));
    formulas->field(fld::fMaru2).setAsInteger(0);
    formulas->field(fld::fKeiKu).setAsInteger(3);
    formulas->post();
    const auto formula = dbTables->calcFormula(500, 5001);
    ASSERT_TRUE(formula);
    EXPECT_EQ(formula->siki1, QStringLiteral("K*0.05"));
    EXPECT_EQ(formula->maru1, std::nullopt);
    EXPECT_EQ(formula->maru2, 0);
    EXPECT_EQ(formula->syuTai, 2);
    EXPECT_EQ(formula->keiKu, 3);
    EXPECT_FALSE(dbTables->calcFormula(500, 5002));
}

} // namespace
} // namespace rova::test
