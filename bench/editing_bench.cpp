// Posting one changed quantity in the estimate editor window on a generated estimate of
// 20,000 lines, through the window's own handlers: the line's amounts (the quantity field's
// validation), the before-post handler, the write, the after-post handler (renumbering check,
// roll-up through the parent work items to the header, the work item shown again) and the
// request for the automatic backup copy, and the commit that takes the line, its work items and
// the header as one. The time is the post as the user feels it, until control returns to the
// event loop; counters give each step's milliseconds and share of it, and backup_done_ms how
// long after the post the backup worker has the copy written. A second benchmark times the same
// post in one work item of all 20,000 lines, a third a post made while the worker writes the
// copy of the one before, a fourth the paste of 300 copied lines (undone, untimed, between the
// rounds).

#include "app/datamodulestartup.h"
#include "benchapplication.h"
#include "benchsize.h"
#include "controls/recordgrid.h"
#include "documents/currentsettings.h"
#include "documents/datamodule.h"
#include "documents/estimatedocument.h"
#include "documents/startupoptions.h"
#include "features/editor/editorengine.h"
#include "features/editor/window/estimateeditor.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "largeestimate.h"
#include "model/engine/estimatetables.h"
#include "model/engine/referencelines.h"
#include "model/engine/wholeestimate.h"
#include "model/schema/fieldnames.h"
#include "ownfixture.h"
#include "platform/db/field.h"
#include "platform/ui/markedrows.h"
#include "platform/ui/messages.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace rova;
using Clock = std::chrono::steady_clock;

const int Lines = bench::sized(20000, 1000);
constexpr int WorkItems = 200;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// Time spent in each step of the posts measured so far.
struct StepTimes {
    double amounts = 0;
    double beforePost = 0;
    double write = 0;
    double afterPost = 0;
    double backupRequest = 0;
    double commit = 0; ///< after the after-post handler, until the files are committed
    double backupDone = 0; ///< after the post, until the worker has written the copy

    double total() const
    {
        return amounts + beforePost + write + afterPost + backupRequest + commit;
    }
};

/// A first-start installation with the data module and the main window, and a generated
/// estimate of `lines` lines in `workItems` work items open in an editor window: its work
/// items joined into a tree (work item k under (k - 1) / 4, bench::largeEstimateTree), totals
/// recomputed, the deepest work item shown.
class EditorWindowOnLargeEstimate {
public:
    explicit EditorWindowOnLargeEstimate(int lines = Lines, int workItems = WorkItems)
        : lines_(lines)
        , workItems_(workItems)
        , deepest_(workItems - 1)
    {
        ui::Messages::setHook([](const ui::MessageRecord&) { return ui::MsgResult::Ok; });
        startup = documents::StartupOptions::inFolder(folder.path());
        dataModule = std::make_unique<documents::DataModule>(startup);
        app::StartDataModule(*dataModule);
        main = std::make_unique<shell::MainWindow>(mainOptions());
        main->show();
        main->OpenEstimateFile(writeEstimate());
        window = main->editorWindows().last();
        engine = std::make_unique<editor::EditorEngine>(window->document());
        engine->refreshContext(documents::CurrentSettings());
        model::WholeEstimate(engine->scope()).RecalcWholeEstimate();
        window->FillTreeAndShowTop();
        window->ShowWorkItem(deepest_);
        instrument();
    }

    ~EditorWindowOnLargeEstimate()
    {
        window->document().setModified(false);
        engine.reset();
        main.reset();
    }

    /// Changes the quantity of line 1 of the shown work item through its field and posts.
    void postChangedQuantity(int round)
    {
        db::Table& lines = window->document().lines();
        lines.findKey({window->key(), deepest_, 1});
        const auto start = Clock::now();
        lines.edit();
        lines.field(fld::fMSu).setText(QString::number(2 + round % 7));
        times.amounts += millisecondsSince(start);
        lines.post();
        times.commit += millisecondsSince(afterPostEnd);
    }

    /// Marks every line of the shown work item on the detail page and copies them (編集 →
    /// ｺﾋﾟｰ).
    void copyShownLines()
    {
        auto* pages = window->findChild<QTabWidget*>(QStringLiteral("PgcMis"));
        pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("Tbs2")));
        db::Table& lines = window->document().lines();
        QList<db::Table::Bookmark> marks;
        for (int row = 0; row < lines.recordCount(); ++row)
            marks << lines.bookmarkAt(row);
        controls::RecordGrid& grid = *window->findChild<controls::RecordGrid*>(QStringLiteral("DBGrd1"));
        grid.selectedRows().markAll(lines, marks);
        trigger("Copy1");
        grid.selectedRows().clear();
    }

    /// 貼り付け of the copied lines before line 1 of the shown work item.
    void pasteBeforeFirstLine()
    {
        window->document().lines().findKey({window->key(), deepest_, 1});
        trigger("Paste1");
    }

    void undo() { trigger("Undo1"); }

    /// The lines of the shown work item.
    int shownLines() { return window->document().lines().recordCount(); }

    /// Waits for the backup worker to write the copy the last post asked for.
    void waitForBackup()
    {
        const auto start = Clock::now();
        window->document().waitForBackups();
        times.backupDone += millisecondsSince(start);
    }

    /// The lines of the work items in the tree: all of them when every work item is in it, so
    /// that a post rolls up through the work items above the deepest.
    int linesInTree()
    {
        model::EstimateTables& tables = engine->tables();
        const QString key = window->key();
        int lines = 0;
        for (int kouNo : model::workItemsInTree(tables, key))
            lines += int(tables.lines(key, kouNo).size());
        return lines;
    }

    StepTimes times;

private:
    void trigger(const char* command)
    {
        QAction* action = window->findChild<QAction*>(QString::fromLatin1(command));
        if (!action || !action->isEnabled())
            throw std::runtime_error(std::string("the command is not there: ") + command);
        action->trigger();
    }

    shell::MainWindowOptions mainOptions() const
    {
        shell::MainWindowOptions options;
        options.iniFile = startup.iniFile;
        options.registryFile = startup.registryFile;
        options.writableFolder = folder.path();
        return options;
    }

    QString writeEstimate() const
    {
        const QString path = folder.filePath(QStringLiteral("large.qi6"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the estimate file");
        file.write(formats::GenerationEncoder(formats::v6::generation6())
                       .encode(bench::largeEstimateTree({lines_, workItems_, 0, 10, 200, 20, 0})));
        return path;
    }

    // Wraps the window's post handlers and backup request with clocks.
    void instrument()
    {
        db::Table& lines = window->document().lines();
        lines.events().beforePost = [this, handler = lines.events().beforePost](db::Table& table) {
            const auto start = Clock::now();
            handler(table);
            times.beforePost += millisecondsSince(start);
            writeStart = Clock::now();
        };
        lines.events().afterPost = [this, handler = lines.events().afterPost](db::Table& table) {
            times.write += millisecondsSince(writeStart);
            const auto start = Clock::now();
            lastBackup = 0;
            handler(table);
            times.afterPost += millisecondsSince(start) - lastBackup;
            afterPostEnd = Clock::now();
        };
        window->document().wrapBackupRequests([this](const std::function<void()>& request) {
            const auto start = Clock::now();
            request();
            lastBackup = millisecondsSince(start);
            times.backupRequest += lastBackup;
        });
    }

    const int lines_;
    const int workItems_;
    const int deepest_;
    QTemporaryDir folder;
    documents::StartupOptions startup;
    std::unique_ptr<documents::DataModule> dataModule;
    std::unique_ptr<shell::MainWindow> main;
    editor::EstimateEditor* window = nullptr;
    std::unique_ptr<editor::EditorEngine> engine; ///< the engine over the window's estimate
    Clock::time_point writeStart;
    Clock::time_point afterPostEnd;
    double lastBackup = 0;
};

/// The fixture of `Benchmark`; null (the benchmark refusing to report) when the tree does not
/// hold every line.
template <auto Benchmark> EditorWindowOnLargeEstimate* wholeEstimateFor(benchmark::State& state)
{
    auto& editor = bench::ownFixture<Benchmark, EditorWindowOnLargeEstimate>();
    return bench::workOfNamedSize(state, editor.linesInTree(), Lines, "lines in the tree")
        ? &editor
        : nullptr;
}

/// Each step's milliseconds per post and share of the post, and how long after it the backup
/// worker had the copy written.
void reportSteps(benchmark::State& state, const StepTimes& times)
{
    const double n = double(state.iterations());
    const auto report = [&](const char* name, double ms) {
        state.counters[std::string(name) + "_ms"] = ms / n;
        state.counters[std::string(name) + "_pct"] = 100 * ms / times.total();
    };
    report("amounts", times.amounts);
    report("before_post", times.beforePost);
    report("write", times.write);
    report("after_post", times.afterPost);
    report("backup_request", times.backupRequest);
    report("commit", times.commit);
    state.counters["backup_done_ms"] = times.backupDone / n;
}

/// Times one post of a changed quantity per round, the backup it asks for waited for untimed,
/// and reports the steps.
void timePosts(benchmark::State& state, EditorWindowOnLargeEstimate& editor)
{
    editor.times = {};
    int round = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        editor.postChangedQuantity(round++);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        editor.waitForBackup();
    }
    reportSteps(state, editor.times);
}

void BM_EditorPostChangedQuantity(benchmark::State& state)
{
    if (EditorWindowOnLargeEstimate* fixture
        = wholeEstimateFor<BM_EditorPostChangedQuantity>(state))
        timePosts(state, *fixture);
}
BENCHMARK(BM_EditorPostChangedQuantity)->UseManualTime()->Unit(benchmark::kMillisecond);

// One changed quantity posted in a work item of 20,000 lines, the whole estimate (the top level
// shown): the roll-up takes the line's difference, so the post costs what it costs in a small
// work item.
void BM_EditorPostInAWorkItemOf20000Lines(benchmark::State& state)
{
    auto& editor = bench::ownFixture<BM_EditorPostInAWorkItemOf20000Lines,
        EditorWindowOnLargeEstimate>(Lines, 1);
    if (bench::workOfNamedSize(state, editor.shownLines(), Lines, "lines in the work item"))
        timePosts(state, editor);
}
BENCHMARK(BM_EditorPostInAWorkItemOf20000Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

// A post made while the backup copy of the post before is being written: the user keeps
// typing at full speed while the worker reads and writes in the background.
void BM_EditorPostWhileBackupRuns(benchmark::State& state)
{
    EditorWindowOnLargeEstimate* fixture = wholeEstimateFor<BM_EditorPostWhileBackupRuns>(state);
    if (!fixture)
        return;
    auto& editor = *fixture;
    int round = 0;
    for (auto _ : state) {
        editor.postChangedQuantity(round++);
        const auto start = Clock::now();
        editor.postChangedQuantity(round++);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        editor.waitForBackup();
    }
}
BENCHMARK(BM_EditorPostWhileBackupRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

// 貼り付け of 300 copied lines before the first of the 300 lines of a work item: the lines
// shifted, the 300 new ones written, the work item and the header rolled up, the undo snapshot
// taken, all files committed as one. Each round's paste is undone, untimed, before the next.
void BM_EditorPaste300Lines(benchmark::State& state)
{
    constexpr int Pasted = 300;
    auto& editor = bench::ownFixture<BM_EditorPaste300Lines, EditorWindowOnLargeEstimate>(2 * Pasted, 2);
    if (editor.shownLines() != Pasted) {
        state.SkipWithError("the shown work item does not hold 300 lines");
        return;
    }
    editor.copyShownLines();
    for (auto _ : state) {
        const auto start = Clock::now();
        editor.pasteBeforeFirstLine();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (editor.shownLines() != 2 * Pasted) {
            state.SkipWithError("the paste did not take the 300 lines");
            return;
        }
        editor.undo();
        editor.waitForBackup();
    }
}
BENCHMARK(BM_EditorPaste300Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
