// Posting one changed quantity in the editor on a generated estimate of 20,000 lines: the
// line's amounts, the post with its before-post handler, the roll-up through the parent
// work items to the header, and the automatic backup copy. Counters give each step's
// milliseconds and share of the whole.

#include "core/engine/dbestimatetables.h"
#include "core/engine/engineservices.h"
#include "core/engine/estimatecontext.h"
#include "core/engine/linerow.h"
#include "core/engine/wholeestimate.h"
#include "core/schema/schema.h"
#include "core/schema/tablenames.h"
#include "estimate_files/autobackup.h"
#include "estimate_files/estimatetables.h"
#include "estimate_files/sampleestimate.h"
#include "platform/db/field.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "platform/db/transaction.h"
#include "workspace/lineamounts.h"
#include "workspace/linemasters.h"
#include "workspace/lineposting.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace rova;
using Clock = std::chrono::steady_clock;

constexpr int WorkItems = 200;
constexpr int Fanout = 4;
const QString Key = QStringLiteral("FrmMis");

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// The sample estimate of 20,000 lines stored under "FrmMis", its work items joined into a
/// tree (work item k under (k - 1) / 4) by reference lines, totals recomputed.
struct LargeEstimate {
    LargeEstimate()
    {
        session.setAlias(QString::fromLatin1(core::schema::kWorkAlias), folder.path());
        session.setAlias(QString::fromLatin1(core::schema::kMastersAlias), folder.path());
        for (const auto* def : core::schema::tableDefsIn(core::schema::TableFolder::Work))
            db::tablefiles::create(folder.path(), *def);
        for (const auto* def : core::schema::tableDefsIn(core::schema::TableFolder::Masters))
            db::tablefiles::create(folder.path(), *def);
        QDir(folder.path()).mkdir(QStringLiteral("BACKUP"));
        fileTables = std::make_unique<estimate_files::EstimateTables>(folder.path());
        fileTables->store(estimate_files::sampleEstimate({20000, WorkItems, 0, 10, 200, 20, 0}),
            Key, folder.filePath(QStringLiteral("large.qi6")), true);
        context.misNo = Key;
        context.taxRate = 10;
        engineTables = std::make_unique<core::DbEstimateTables>(session);
        joinWorkItems();
        core::EngineScope scope{*engineTables, services, context};
        core::WholeEstimate(scope).RecalcWholeEstimate();
    }

    QTemporaryDir folder;
    db::Session session{QStringLiteral("Session0")};
    core::EstimateContext context;
    core::EngineServices services;
    std::unique_ptr<estimate_files::EstimateTables> fileTables;
    std::unique_ptr<core::DbEstimateTables> engineTables;

private:
    void joinWorkItems();
};

/// The editor's cursors, line computations and posting handlers on the large estimate, as
/// the window attaches them.
class EditorOnLargeEstimate : public LargeEstimate {
public:
    EditorOnLargeEstimate()
    {
        openCursors();
        attachHandlers();
    }

    /// Changes the quantity of line 1 of the deepest work item through its field and posts.
    void postChangedQuantity(int round)
    {
        auto start = Clock::now();
        lines.setRange({Key, deepest}, {Key, deepest});
        lines.findKey({Key, deepest, 1});
        lines.edit();
        lines.field(QStringLiteral("fMSu")).setText(QString::number(2 + round % 7));
        amountsMs += millisecondsSince(start);
        postStart = Clock::now();
        lines.post();
    }

    core::EngineScope scope{*engineTables, services, context};
    int deepest = WorkItems - 1;

    double amountsMs = 0;
    double beforePostMs = 0;
    double writeMs = 0;
    double rollUpMs = 0;
    double backupMs = 0;

private:
    std::unique_ptr<db::Table> cursor(const char* name);
    void openCursors();
    void attachHandlers();
    void writeBackup();

    std::unique_ptr<db::Table> linesOwner = cursor(core::schema::kLinesTable);
    std::unique_ptr<db::Table> workItemsOwner = cursor(core::schema::kWorkItemsTable);
    std::unique_ptr<db::Table> moduleLinesOwner = cursor(core::schema::kLinesTable);
    std::unique_ptr<db::Table> itemKinds = cursor(core::schema::kItemKindsTable);
    std::unique_ptr<db::Table> compound = cursor(core::schema::kCompoundFormulasTable);
    std::unique_ptr<db::Table> classes = cursor(core::schema::kClassificationsTable);
    db::Table& lines = *linesOwner;
    db::Table& workItems = *workItemsOwner;
    db::Table& moduleLines = *moduleLinesOwner;
    workspace::LineMasters masters{*itemKinds, *compound, *classes};
    workspace::LineAmounts amounts{lines, workItems, masters, context, services};
    workspace::LinePostingState state;
    workspace::LinePosting posting{lines, workItems, moduleLines, scope, state,
        {{}, {}, {}, {}, [this] { writeBackup(); }, {}, {}}};
    Clock::time_point writeStart;
    Clock::time_point postStart;
    double lastBackupMs = 0;
};

void LargeEstimate::joinWorkItems()
{
    db::Transaction transaction;
    for (int kouNo = 1; kouNo < WorkItems; ++kouNo) {
        const int parent = (kouNo - 1) / Fanout;
        core::LineRow reference;
        reference.misNo = Key;
        reference.kouNo = parent;
        reference.gyoNo = 1000 + kouNo;
        reference.hinCD = QString::number(kouNo);
        reference.sHin = kouNo;
        reference.mSu = reference.gSu = QStringLiteral("1");
        engineTables->appendLine(reference);
        if (auto item = engineTables->workItem(Key, kouNo)) {
            item->oKouNo = parent;
            item->flg = 1;
            engineTables->updateWorkItem(*item);
        }
    }
    transaction.commit();
}

std::unique_ptr<db::Table> EditorOnLargeEstimate::cursor(const char* name)
{
    auto table = std::make_unique<db::Table>(session);
    table->setDatabaseName(QString::fromLatin1(core::schema::kWorkAlias));
    table->setTableName(QString::fromLatin1(name));
    return table;
}

void EditorOnLargeEstimate::openCursors()
{
    for (db::Table* t : {&lines, &workItems, &moduleLines})
        t->open();
}

void EditorOnLargeEstimate::attachHandlers()
{
    for (const char* field : {"fMSu", "fGSu", "fMTan", "fMGen"})
        lines.field(QLatin1String(field)).onValidate
            = [this](db::Field&) { amounts.CalcLineAmounts(); };
    lines.beforePost = [this](db::Table&) {
        auto start = Clock::now();
        posting.BeforePost();
        beforePostMs += millisecondsSince(start);
        writeStart = Clock::now();
    };
    lines.afterPost = [this](db::Table&) {
        writeMs += millisecondsSince(writeStart);
        auto start = Clock::now();
        posting.AfterPost();
        rollUpMs += millisecondsSince(start) - lastBackupMs;
    };
    state.shownWorkItem = deepest;
}

void EditorOnLargeEstimate::writeBackup()
{
    auto start = Clock::now();
    estimate_files::AutoBackupSource source;
    source.backupFolder = folder.filePath(QStringLiteral("BACKUP"));
    source.backupName = QStringLiteral("large");
    estimate_files::WriteAutoBackup(*fileTables, Key, source);
    lastBackupMs = millisecondsSince(start);
    backupMs += lastBackupMs;
}

/// The posting handlers show the hourglass, which needs a GUI application.
void ensureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "rova_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

void BM_EditorPostChangedQuantity(benchmark::State& state)
{
    ensureGuiApplication();
    static EditorOnLargeEstimate editor;
    editor.amountsMs = editor.beforePostMs = editor.writeMs = editor.rollUpMs = editor.backupMs = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        editor.postChangedQuantity(round++);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    const double n = double(state.iterations());
    const double total = editor.amountsMs + editor.beforePostMs + editor.writeMs + editor.rollUpMs
        + editor.backupMs;
    auto report = [&](const char* name, double ms) {
        state.counters[std::string(name) + "_ms"] = ms / n;
        state.counters[std::string(name) + "_pct"] = 100 * ms / total;
    };
    report("amounts", editor.amountsMs);
    report("before_post", editor.beforePostMs);
    report("write", editor.writeMs);
    report("roll_up", editor.rollUpMs);
    report("backup", editor.backupMs);
}
BENCHMARK(BM_EditorPostChangedQuantity)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
