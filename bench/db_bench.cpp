// The data layer against its targets: bulk appends within 2x of a bare prepared INSERT loop,
// a 1,000-row range walk under 2 ms, a primary-key lookup under 20 us, an edit and post of one
// field under 100 us. Run with `cmake --build build --target bench` (or ./build/bench/rova_bench
// --benchmark_filter=Db); each benchmark prints its ratio or time.
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/bulkappend.h"
#include "platform/db/cp932collation.h"
#include "platform/db/rowwatch.h"
#include "platform/db/schemasql.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "platform/db/tablefiles.h"
#include "platform/db/transaction.h"

#include "barejournal.h"
#include "benchsize.h"
#include "ownfixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>

namespace fld = rova::fld;

namespace {

using namespace rova::db;
using Clock = std::chrono::steady_clock;

const TableDef& linesDef()
{
    return rova::model::schema::tableDef(QString::fromLatin1(rova::model::schema::kLinesTable));
}

constexpr int kLinesPerItem = 1000;

// The value of field `f` on line `row`: key (estimate, work item, line), texts of realistic
// length, numbers for the rest; pictures stay null.
Value lineValue(const FieldDef& f, int row)
{
    if (f.name == fld::fMisNo)
        return QStringLiteral("FrmMis");
    if (f.name == fld::fKouNo)
        return qint64(row / kLinesPerItem);
    if (f.name == fld::fGyoNo)
        return qint64(row % kLinesPerItem + 1);
    switch (f.type) {
    case FieldType::Text:
        return QStringLiteral("鉄筋D13 品名%1").arg(row % 97).left(std::max(1, f.size / 2));
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Logical:
        return qint64(row % 7);
    case FieldType::Currency:
        return qint64(row) * 10000;
    case FieldType::Float:
    case FieldType::DateTime:
        return row * 0.5;
    default:
        return {};
    }
}

struct Folder {
    QTemporaryDir dir;
    Session session;
    Folder() { session.setAlias(QStringLiteral("WORK"), dir.path()); }

    std::unique_ptr<Table> open(const QString& fileName)
    {
        auto t = std::make_unique<Table>(session);
        t->setDatabaseName(QStringLiteral("WORK"));
        t->setTableName(fileName);
        t->open();
        return t;
    }
};

void appendLines(Table& t, int rows)
{
    const auto& fields = linesDef().fields;
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f.name.toStdString());
    Transaction transaction;
    for (int row = 0; row < rows; ++row) {
        t.append();
        for (int i = 0; i < fields.size(); ++i)
            t.field(names[size_t(i)].c_str()).setValue(lineValue(fields[i], row));
        t.post();
    }
    transaction.commit();
}

void bareInsert(const QString& path, int rows)
{
    const auto& fields = linesDef().fields;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // The indexes compare texts in CP932 order: without the collation every insert fails.
    rova::db::cp932collation::install(db);
    rova::bench::useTheStoresJournal(db);
    QStringList columns;
    QStringList marks;
    for (const auto& f : fields) {
        columns << schemasql::quoted(f.name);
        marks << QStringLiteral("?");
    }
    {
        Statement insert(db,
            QStringLiteral("INSERT INTO DB (%1) VALUES (%2)")
                .arg(columns.join(','), marks.join(',')));
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int row = 0; row < rows; ++row) {
            for (int i = 0; i < fields.size(); ++i)
                insert.bind(i, lineValue(fields[i], row));
            insert.run();
            insert.reset();
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

template <typename Work> double secondsOf(Work&& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Rows appended, and rows of the table the reads walk.
const int kAppendRows = rova::bench::sized(100000, 2000);
const int kEditRows = rova::bench::sized(20000, 2000);

// Both loops run in the same iteration on fresh tables of the same schema.
void BM_Db_AppendLines(benchmark::State& state)
{
    for (auto _ : state) {
        Folder folder;
        TableDef bare = linesDef();
        bare.fileName = QStringLiteral("BARE.DB");
        tablefiles::create(folder.dir.path(), linesDef());
        tablefiles::create(folder.dir.path(), bare);
        const double bareSeconds
            = secondsOf([&] { bareInsert(folder.dir.filePath("BARE.DB"), kAppendRows); });
        auto t = folder.open(linesDef().fileName);
        const double ownSeconds = secondsOf([&] { appendLines(*t, kAppendRows); });
        state.SetIterationTime(ownSeconds);
        state.counters["bare_s"] = bareSeconds;
        state.counters["ratio_to_bare"] = ownSeconds / bareSeconds;
    }
}
BENCHMARK(BM_Db_AppendLines)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Db_BareInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        tablefiles::create(dir.path(), linesDef());
        state.ResumeTiming();
        bareInsert(dir.filePath(linesDef().fileName), kAppendRows);
    }
}
BENCHMARK(BM_Db_BareInsert)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kImportedLines = 20000;

// A detail-line import of 20,000 lines in one bulk append, with no watch on the file (0), a
// watch on the estimate it fills (1: an open window), and one on another estimate too (2: a
// second window, whose watch is looked at on every row).
void BM_Db_BulkAppendWatched(benchmark::State& state)
{
    const auto& fields = linesDef().fields;
    const int lines = rova::bench::sized(kImportedLines, 100);
    std::vector<std::vector<Value>> rows(size_t(lines), std::vector<Value>{});
    for (int row = 0; row < lines; ++row)
        for (const FieldDef& f : fields)
            rows[size_t(row)].push_back(lineValue(f, row));
    int told = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder folder;
        tablefiles::create(folder.dir.path(), linesDef());
        auto t = folder.open(linesDef().fileName);
        std::vector<std::unique_ptr<RowWatch>> watches;
        for (const QString& key : {QStringLiteral("FrmMis"), QStringLiteral("Other")})
            if (int(watches.size()) < state.range(0))
                watches.push_back(std::make_unique<RowWatch>(
                    *t, QString::fromLatin1(fld::fMisNo), key, [&told] { ++told; }));
        state.ResumeTiming();
        BulkAppend append(*t);
        for (const std::vector<Value>& row : rows)
            append.append(row);
        append.commit();
    }
    state.counters["told"] = told;
}
BENCHMARK(BM_Db_BulkAppendWatched)->Arg(0)->Arg(1)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond);

/// A folder whose lines table holds `rows` lines.
struct FilledFolder : Folder {
    explicit FilledFolder(int rows)
    {
        tablefiles::create(dir.path(), linesDef());
        appendLines(*open(linesDef().fileName), rows);
    }
};

void BM_Db_WalkRange1000(benchmark::State& state)
{
    auto t = rova::bench::ownFixture<BM_Db_WalkRange1000, FilledFolder>(kAppendRows)
                 .open(linesDef().fileName);
    const int middleItem = kAppendRows / kLinesPerItem / 2;
    t->setRange({"FrmMis", middleItem}, {"FrmMis", middleItem});
    double total = 0;
    for (auto _ : state) {
        for (t->first(); !t->eof(); t->next())
            total += t->field(fld::fGen).asFloat();
    }
    benchmark::DoNotOptimize(total);
    state.counters["rows"] = t->recordCount();
}
BENCHMARK(BM_Db_WalkRange1000)->Unit(benchmark::kMillisecond);

void BM_Db_FindKey(benchmark::State& state)
{
    auto t = rova::bench::ownFixture<BM_Db_FindKey, FilledFolder>(kAppendRows)
                 .open(linesDef().fileName);
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kAppendRows;
        if (!t->findKey({"FrmMis", i / kLinesPerItem, i % kLinesPerItem + 1}))
            state.SkipWithError("key not found");
    }
}
BENCHMARK(BM_Db_FindKey)->Unit(benchmark::kMicrosecond);

void BM_Db_EditPostOneField(benchmark::State& state)
{
    auto t = rova::bench::ownFixture<BM_Db_EditPostOneField, FilledFolder>(kEditRows)
                 .open(linesDef().fileName);
    t->recordCount();
    int i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kEditRows;
        t->moveTo(i);
        t->edit();
        t->field(fld::fMei).setAsString(QStringLiteral("変更 %1").arg(i));
        t->post();
    }
}
BENCHMARK(BM_Db_EditPostOneField)->Unit(benchmark::kMicrosecond);

} // namespace
