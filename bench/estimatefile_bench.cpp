// Reading, writing and backing up a large current-generation estimate, each beside its floor:
// the same rows inserted by a bare prepared-statement loop in one transaction, or the same
// bytes written with one buffered write and fsync. The "floor_ratio" counter is the time of
// the operation divided by the floor's.
#include "barejournal.h"
#include "benchsize.h"
#include "formats/autobackup.h"
#include "formats/estimatefileerror.h"
#include "formats/generationdecoder.h"
#include "formats/generationencoder.h"
#include "formats/generationreader.h"
#include "formats/generationwriter.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "formats/worktablestore.h"
#include "model/schema/fieldnames.h"
#include "model/schema/schema.h"
#include "model/schema/tablenames.h"
#include "platform/db/cp932collation.h"
#include "platform/db/tablefiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace fld = rova::fld;

namespace {

using namespace rova::formats;
namespace schema = rova::model::schema;

// The five work tables that each installation creates and empties; the insert floor fills only the
// header, lines and work items among them, so memo and grid layout rows count in the measured read
// but not in its floor.
const char* const kTables[] = {schema::kHeaderTable, schema::kLinesTable, schema::kWorkItemsTable,
    schema::kMemoTable, schema::kGridLayoutTable};

// sized chooses one of the two sizes; the first holds 20,000 lines in 200 work items, the second a
// far smaller estimate of the same shape.
const SampleEstimateSize kLargeEstimate = rova::bench::sized<SampleEstimateSize>(
    {20000, 200, 50, 100, 2000, 30, 2}, {400, 20, 5, 10, 200, 30, 2});

/// Reads `fileName` under `key` with the current generation's reader, as the editor opens.
void readCurrent(WorkTableStore& tables, const QString& fileName, const QString& key)
{
    // The reader uses the generation-6 layout; a failed read becomes an EstimateFileError, so the
    // benchmark stops instead of timing a read that did nothing.
    GenerationReader reader(tables, v6::generation6());
    if (!reader.read(fileName, key))
        throw EstimateFileError(reader.errorString());
}

QByteArray encodedCurrent(const EstimateContent& content)
{
    // The complete bytes of a current-generation file for `content`; the installation writes them
    // to disk and BM_EncodeV6 times this call alone.
    return GenerationEncoder(v6::generation6()).encode(content);
}

void createTables(const QString& folder)
{
    // Creates a table file for each of kTables from its schema definition; the work table store
    // and the bare inserts both need these files to exist first.
    for (const char* name : kTables)
        rova::db::tablefiles::create(folder, schema::tableDef(QString::fromLatin1(name)));
}

void emptyTables(const QString& folder)
{
    // Clears each work table after a timed read or store, so the next iteration inserts into empty
    // tables just as the first one did.
    for (const char* name : kTables)
        rova::db::tablefiles::empty(folder, QString::fromLatin1(name));
}

/// Work tables, report folder and the large estimate's file.
struct Installation {
    // Members are built in declaration order, so the temporary folder exists before content is
    // generated. The table files are then created before the WorkTableStore opens them, and the
    // encoded bytes are written to large.qi6. The reports and BACKUP folders are the targets of
    // the writer and auto backup benchmarks.
    Installation()
        : content(sampleEstimate(kLargeEstimate))
    {
        createTables(dir.path());
        QDir(dir.path()).mkdir("reports");
        QDir(dir.path()).mkdir("BACKUP");
        tables = std::make_unique<WorkTableStore>(dir.path());
        bytes = encodedCurrent(content);
        QFile file(estimateFile());
        // The QFile closes when the constructor returns, so the whole file is on disk before any
        // benchmark reads it.
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    // Every read benchmark reads this path and the installation writes it.
    QString estimateFile() const { return dir.filePath("large.qi6"); }

    // Declared first, so it is destroyed last: the work table store is released before the
    // temporary folder and its files are removed.
    QTemporaryDir dir;
    EstimateContent content;
    QByteArray bytes;
    std::unique_ptr<WorkTableStore> tables;
};

// Seconds elapsed since `since`, measured on the steady clock so that clock changes cannot skew
// timings.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs `floor` `runs` times and keeps the smallest result, which takes the least disturbed run as
// the floor; for example, 0.12, 0.10 and 0.11 give 0.10. With `runs` at zero the result stays 1e9.
template <typename Floor> double fastestOf(int runs, Floor floor)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, floor());
    return best;
}

// Binds each FieldValue alternative to the matching sqlite type, and binds NULL for any other
// alternative. SQLITE_TRANSIENT makes sqlite copy the text and blob bytes, which matters because
// the UTF-8 buffer is destroyed at the end of its branch.
void bindValue(sqlite3_stmt* statement, int index, const FieldValue& value)
{
    if (const qint64* i = std::get_if<qint64>(&value))
        sqlite3_bind_int64(statement, index, *i);
    else if (const double* d = std::get_if<double>(&value))
        sqlite3_bind_double(statement, index, *d);
    else if (const QString* s = std::get_if<QString>(&value)) {
        const QByteArray utf8 = s->toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else if (const QByteArray* b = std::get_if<QByteArray>(&value))
        sqlite3_bind_blob(statement, index, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

/// Inserts rows into one table file with a prepared statement in one transaction and
/// returns the seconds that took; the rows are deleted again afterwards, outside that time.
double insertBare(const QString& path, const std::vector<const Row*>& rows, const QString& key)
{
    // The clock starts before the database is opened, so the floor includes opening it, preparing
    // the statement and committing, just as a store does.
    const auto start = std::chrono::steady_clock::now();
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The indexes compare texts in CP932 order: without the collation every insert fails.
    rova::db::cp932collation::install(db);
    rova::bench::useTheStoresJournal(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // The column count comes from the first row, so `rows` must hold at least one row. With five
    // columns the statement becomes "INSERT INTO DB VALUES (?,?,?,?,?)".
    const int columns = rows.front()->size();
    QString sql = QStringLiteral("INSERT INTO DB VALUES (?");
    sql += QStringLiteral(",?").repeated(columns - 1) + u')';
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    for (const Row* row : rows) {
        // Parameter 1 always receives `key`, whatever the row holds in column 0; row column c goes
        // to parameter c + 1, so column 3 binds to parameter 4.
        sqlite3_bind_text(statement, 1, key.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        for (int column = 1; column < columns; ++column)
            bindValue(statement, column + 1, row->at(column));
        // A failed step throws with sqlite's message, which ends the benchmark.
        if (sqlite3_step(statement) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // Time is taken after COMMIT, so the commit's write to disk counts. The delete comes after it,
    // untimed, so each of the three floor runs starts from an empty table.
    const double elapsed = seconds(start);
    sqlite3_exec(db, "DELETE FROM DB", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return elapsed;
}

// Returns addresses into `rows`; they stay valid only as long as `rows` is neither changed nor
// destroyed.
template <typename T> std::vector<const Row*> pointers(const std::vector<T>& rows)
{
    std::vector<const Row*> result;
    for (const Row& row : rows)
        result.push_back(&row);
    return result;
}

/// The rows of the estimate inserted by bare statements (the deletes after each run are not
/// counted).
double insertFloor(const EstimateContent& content)
{
    // The floor uses its own freshly created tables, so it never touches the installation's work
    // tables.
    QTemporaryDir dir;
    createTables(dir.path());
    auto path = [&](const char* table) {
        return rova::db::tablefiles::resolve(dir.path(), QString::fromLatin1(table));
    };
    const std::vector<const Row*> lines = pointers(content.lines);
    const std::vector<const Row*> workItems = pointers(content.workItems);
    // The floor is the fastest of three runs, each of which inserts into all three tables; the
    // header goes in as a one-row list.
    return fastestOf(3, [&] {
        return insertBare(path(schema::kHeaderTable), {&content.header}, "FrmMis")
            + insertBare(path(schema::kLinesTable), lines, "FrmMis")
            + insertBare(path(schema::kWorkItemsTable), workItems, "FrmMis");
    });
}

// Opening WriteOnly truncates the file, so each of the three runs writes the full bytes again; the
// fastest run is kept.
double writeFloor(const QByteArray& bytes, const QString& path)
{
    return fastestOf(3, [&] {
        const auto start = std::chrono::steady_clock::now();
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.flush();
        ::fsync(file.handle());
        file.close();
        return seconds(start);
    });
}

// floor_ratio is the mean iteration time divided by the floor; for example, 6 s over 20 iterations
// gives 0.3 s, which against a 0.1 s floor gives 3.0.
void reportRatio(benchmark::State& state, double total, double floor)
{
    state.counters["floor_ms"] = floor * 1000;
    state.counters["floor_ratio"] = total / double(state.iterations()) / floor;
}

// Each iteration times the full read of the file into the work tables. Its floor is the bare
// insert of the same header, lines and work items.
void BM_ReadEstimateV6(benchmark::State& state)
{
    Installation at;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        readCurrent(*at.tables, at.estimateFile(), "FrmMis");
        const double elapsed = seconds(start);
        total += elapsed;
        // With UseManualTime only this elapsed time is reported, so the untimed emptying of the
        // tables does not count.
        state.SetIterationTime(elapsed);
        emptyTables(at.dir.path());
    }
    // The floor is measured once, after the loop, so its runs do not interleave with the measured
    // reads.
    reportRatio(state, total, insertFloor(at.content));
}
BENCHMARK(BM_ReadEstimateV6)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(rova::bench::atLeastSeconds(2));

/// The table part of a read alone: the decoded estimate stored into the work tables.
void BM_StoreEstimate(benchmark::State& state)
{
    // Stores the already decoded content, so decoding and file reading are left out; only the
    // table writes are timed.
    Installation at;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        at.tables->store(at.content, "FrmMis", at.estimateFile(), true);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
        emptyTables(at.dir.path());
    }
    reportRatio(state, total, insertFloor(at.content));
}
BENCHMARK(BM_StoreEstimate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(rova::bench::atLeastSeconds(2));

void BM_WriteEstimateV6(benchmark::State& state)
{
    Installation at;
    // The work tables must hold the estimate before the writer can write it out.
    readCurrent(*at.tables, at.estimateFile(), "FrmMis");
    const QString target = at.dir.filePath("written.qi6");
    // The writer gets the installation's reports folder; the other two options are left empty.
    GenerationWriter writer(*at.tables, v6::generation6(), {at.dir.filePath("reports"), {}, {}});
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!writer.write(target, "FrmMis"))
            state.SkipWithError(writer.errorString().toStdString().c_str());
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    // The floor writes exactly the bytes the writer produced, so both sides write the same amount.
    QFile written(target);
    written.open(QIODevice::ReadOnly);
    reportRatio(state, total, writeFloor(written.readAll(), at.dir.filePath("floor.qi6")));
}
BENCHMARK(BM_WriteEstimateV6)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(rova::bench::atLeastSeconds(2));

void BM_WriteAutoBackup(benchmark::State& state)
{
    Installation at;
    // The backup is written from the work tables, so they are filled first.
    readCurrent(*at.tables, at.estimateFile(), "FrmMis");
    const AutoBackupSource source{
        at.dir.filePath("BACKUP"), "large 0415_101500", {}, {{fld::fHinCD, 60}, {fld::fMei, 200}}};
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        WriteAutoBackup(*at.tables, "FrmMis", source);
        const double elapsed = seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    // The file the last backup wrote, found from the same folder and name given in `source`; its
    // bytes feed the write floor.
    QFile written(autoBackupPath(source.backupFolder, source.backupName));
    written.open(QIODevice::ReadOnly);
    reportRatio(state, total, writeFloor(written.readAll(), at.dir.filePath("floor.qi6")));
}
BENCHMARK(BM_WriteAutoBackup)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(rova::bench::atLeastSeconds(2));

/// The codec alone, without tables or files: the part of a read and a write that is decoding
/// and encoding.
void BM_DecodeV6(benchmark::State& state)
{
    // The bytes are encoded once, before the loop, so only decoding is timed.
    const QByteArray bytes = encodedCurrent(sampleEstimate(kLargeEstimate));
    for (auto _ : state) {
        EstimateContent content;
        // A new content object each iteration means that each decode starts from empty content.
        GenerationDecoder(v6::generation6()).decode(bytes, content);
        // Keeps the decoded lines alive, so the decode cannot be optimised away.
        benchmark::DoNotOptimize(content.lines.data());
    }
}
BENCHMARK(BM_DecodeV6)->Unit(benchmark::kMillisecond);

void BM_EncodeV6(benchmark::State& state)
{
    const EstimateContent content = sampleEstimate(kLargeEstimate);
    // Each iteration encodes the whole estimate; DoNotOptimize keeps the result.
    for (auto _ : state)
        benchmark::DoNotOptimize(encodedCurrent(content));
}
BENCHMARK(BM_EncodeV6)->Unit(benchmark::kMillisecond);

} // namespace
