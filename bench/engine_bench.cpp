// The estimate engine on a generated estimate of 20,000 lines in 200 work items three levels
// deep: the whole recalculation and the roll-up after one quantity change, each beside a bare
// pass that reads and updates the same rows once (counter "x_bare" = engine time / bare time).

#include "benchsize.h"
#include "model/engine/dbestimatetables.h"
#include "model/engine/decimaltext.h"
#include "model/engine/engineservices.h"
#include "model/engine/enginetransaction.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/totalsrollup.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "ownfixture.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace rova;
using namespace rova::model;
using Clock = std::chrono::steady_clock;

// Level counts of build add up to this (10 + 40 + 150), so with the top work item 0 the estimate
// holds WorkItems + 1 = 201 work items.
constexpr int WorkItems = 200;
// Total target including reference lines; a smoke run builds a tenth of it.
const int Lines = rova::bench::sized(20000, 2000);

/// Work folder with the work tables and one generated estimate "FrmMis": ten work items
/// under the top, four under each of those, the rest spread over the second level; every
/// work item holds its share of item lines.
class GeneratedEstimate {
public:
    // The aliases must be set before the tables are created and opened; both point at the one
    // folder, and only the Work tables are created in it. All appends of build share one
    // db::Transaction committed once, and the recalculation that follows runs in a
    // TablesTransaction, so each benchmark starts from an estimate whose totals are already
    // computed.
    GeneratedEstimate()
    {
        session.setAlias(QString::fromLatin1(schema::kWorkAlias), folder.path());
        session.setAlias(QString::fromLatin1(schema::kMastersAlias), folder.path());
        for (const auto* def : schema::tableDefsIn(schema::TableFolder::Work))
            db::tablefiles::create(folder.path(), *def);
        context.misNo = QStringLiteral("FrmMis");
        context.taxRate = 10;
        tables = std::make_unique<DbEstimateTables>(session);
        db::Transaction transaction;
        build();
        transaction.commit();
        TablesTransaction recalc(*tables);
        WholeEstimate(scope()).RecalcWholeEstimate();
        recalc.commit();
    }

    // Built on each call from references to members, so a scope must not outlive this fixture.
    EngineScope scope() { return {*tables, services, context}; }

    QTemporaryDir folder;
    db::Session session{QStringLiteral("Session0")};
    EstimateContext context;
    EngineServices services;
    std::unique_ptr<DbEstimateTables> tables;
    // Set by build to next - 1 = 200, the last work item created on level 3.
    int deepest = 0; ///< a work item of the third level

private:
    void build()
    {
        HeaderRow header;
        header.misNo = context.misNo;
        tables->appendHeader(header);
        // Work item 0 is its own parent (oKouNo 0); addItem returns before giving it a reference
        // line.
        addItem(0, 0);
        int next = 1;
        std::vector<int> parents{0};
        std::vector<int> secondLevel;
        for (int level = 1; level <= 3; ++level) {
            std::vector<int> created;
            // 10 on level 1, 40 on level 2, WorkItems - 50 = 150 on level 3.
            const int count = level == 1 ? 10 : level == 2 ? 40 : WorkItems - 50;
            for (int i = 0; i < count; ++i) {
                // Children go round-robin over the previous level: level-2 child i = 13 goes under
                // parents[13 % 10] = parents[3], work item 4.
                const int parent = parents[static_cast<std::size_t>(i) % parents.size()];
                addItem(next, parent);
                created.push_back(next++);
            }
            parents = created;
        }
        deepest = next - 1;
        // With 20,000 lines: (20000 - 200) / 201 = 98 item lines per work item; with the 200
        // reference lines that gives 201 × 98 + 200 = 19,898 lines. A smoke run gives (2000 - 200)
        // / 201 = 8.
        const int perItem = (Lines - WorkItems) / (WorkItems + 1);
        for (int kouNo = 0; kouNo < next; ++kouNo)
            for (int i = 0; i < perItem; ++i)
                addLine(kouNo, 1001 + i);
    }

    void addItem(int kouNo, int parent)
    {
        WorkItemRow row;
        row.misNo = context.misNo;
        row.kouNo = kouNo;
        row.oKouNo = parent;
        tables->appendWorkItem(row);
        if (kouNo == 0)
            return;
        LineRow reference;
        reference.misNo = context.misNo;
        reference.kouNo = parent;
        // The reference line sits in the parent and carries the child's number as its code;
        // barePass finds it by that code.
        reference.gyoNo = nextLine(parent);
        reference.hinCD = QString::number(kouNo);
        reference.mSu = reference.gSu = QStringLiteral("2");
        tables->appendLine(reference);
    }

    void addLine(int kouNo, int code)
    {
        LineRow line;
        line.misNo = context.misNo;
        line.kouNo = kouNo;
        line.gyoNo = nextLine(kouNo);
        line.hinCD = QString::number(code);
        line.hinsyu = 100;
        line.mSu = line.gSu = QStringLiteral("3");
        line.mTan = QStringLiteral("1250");
        line.mGen = QStringLiteral("900");
        line.kake = 0.25;
        // The amounts agree with the quantity and prices: 3 × 1250 = 3750 and 3 × 900 = 2700.
        line.amounts[0] = line.amounts[2] = 3750;
        line.amounts[1] = line.amounts[3] = 2700;
        tables->appendLine(line);
    }

    // Line numbers start at 1 in each work item, because the map yields 0 for a work item not yet
    // seen.
    int nextLine(int kouNo) { return ++lineCounts[kouNo]; }

    std::map<int, int> lineCounts;
};

std::unique_ptr<db::Table> openWork(db::Session& session, const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(QString::fromLatin1(schema::kWorkAlias));
    table->setTableName(QString::fromLatin1(name));
    table->open();
    return table;
}

/// Reads every field of the lines of the given work items and adds 1 to fTKin of the work
/// items, to fGen of their reference lines and to the header's fZai: what any recalculation
/// must at least do.
void barePass(GeneratedEstimate& e, const std::vector<int>& items, db::Table& lines,
    db::Table& workItems, db::Table& references, db::Table& header)
{
    db::Transaction transaction;
    // sum counts the work items found so far; the header finally gets the count of all of them.
    double sum = 0;
    for (int kouNo : items) {
        lines.setRange({e.context.misNo, kouNo}, {e.context.misNo, kouNo});
        for (lines.first(); !lines.eof(); lines.next())
            for (int i = 0; i < lines.fieldCount(); ++i)
                benchmark::DoNotOptimize(lines.fieldValue(i));
        if (workItems.findKey({e.context.misNo, kouNo})) {
            workItems.edit();
            workItems.field(fld::fTKin).setAsFloat(++sum);
            workItems.post();
        }
        // Work item 0 has no parent, so it has no reference line.
        if (kouNo > 0 && references.findKey({e.context.misNo, QString::number(kouNo)})) {
            references.edit();
            references.field(fld::fGen).setAsFloat(sum);
            references.post();
        }
    }
    if (header.findKey({e.context.misNo})) {
        header.edit();
        header.field(fld::fZai).setAsFloat(sum);
        header.post();
    }
    transaction.commit();
}

// Runs the engine step and then the bare step in each iteration. Only the engine step's time is
// the iteration time (manual timing); the bare time appears only in the counters.
template <typename EngineStep, typename BareStep>
void runBeside(benchmark::State& state, EngineStep engineStep, BareStep bareStep)
{
    double engineSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        engineStep();
        const double engine = std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        bareStep();
        bareSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        engineSeconds += engine;
        state.SetIterationTime(engine);
    }
    state.counters["bare_ms"] = 1000 * bareSeconds / static_cast<double>(state.iterations());
    state.counters["x_bare"] = engineSeconds / bareSeconds;
}

void BM_EngineWholeRecalculation(benchmark::State& state)
{
    auto& e = rova::bench::ownFixture<BM_EngineWholeRecalculation, GeneratedEstimate>();
    auto lines = openWork(e.session, schema::kLinesTable);
    auto items = openWork(e.session, schema::kWorkItemsTable);
    // A second cursor on the lines table, switched to MeiIX2, which barePass searches by estimate
    // and code.
    auto references = openWork(e.session, schema::kLinesTable);
    references->setIndexName(QStringLiteral("MeiIX2"));
    auto header = openWork(e.session, schema::kHeaderTable);
    std::vector<int> all;
    // Every work item, 0 to 200, in number order.
    for (int kouNo = 0; kouNo <= e.deepest; ++kouNo)
        all.push_back(kouNo);
    runBeside(
        state, [&] { WholeEstimate(e.scope()).RecalcWholeEstimate(); },
        [&] { barePass(e, all, *lines, *items, *references, *header); });
}
BENCHMARK(BM_EngineWholeRecalculation)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EngineRollUpAfterQuantityChange(benchmark::State& state)
{
    auto& e = rova::bench::ownFixture<BM_EngineRollUpAfterQuantityChange, GeneratedEstimate>();
    auto lines = openWork(e.session, schema::kLinesTable);
    auto items = openWork(e.session, schema::kWorkItemsTable);
    auto references = openWork(e.session, schema::kLinesTable);
    references->setIndexName(QStringLiteral("MeiIX2"));
    auto header = openWork(e.session, schema::kHeaderTable);
    std::vector<int> path; // the changed work item and its parents
    // Walks up through oKouNo. The break is needed because work item 0 is its own parent: without
    // it the loop never ends.
    for (auto row = e.tables->workItem(e.context.misNo, e.deepest); row;
         row = e.tables->workItem(e.context.misNo, row->oKouNo)) {
        path.push_back(row->kouNo);
        if (row->kouNo == 0)
            break;
    }
    int quantity = 3;
    runBeside(
        state,
        [&] {
            LineRow line = *e.tables->line(e.context.misNo, e.deepest, 1);
            // Alternating 3 and 4 makes every round a real change; only amounts[0] is recomputed
            // (e.g. 4 × 1250 = 5000).
            quantity = quantity == 3 ? 4 : 3;
            line.mSu = line.gSu = QString::number(quantity);
            line.amounts[0] = quantity * 1250;
            e.tables->updateLine(line);
            TotalsRollup(e.scope()).RecalcWorkItemTotals(e.deepest);
        },
        [&] { barePass(e, {e.deepest}, *lines, *items, *references, *header); });
    // For work item 200 the path is 200, 40, 10, 0, so the depth is 4.
    state.counters["depth"] = static_cast<double>(path.size());
}
BENCHMARK(BM_EngineRollUpAfterQuantityChange)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
