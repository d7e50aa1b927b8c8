// Listing a folder of estimate files: 5,000 files of every generation in ten sub-folders,
// each read for its first two records and shown as a row, then sorted by file name.
// Target: under 1 s for the folder.
#include "benchsize.h"
#include "features/masters/estimatelist/estimatelistrows.h"
#include "features/masters/estimatelist/estimatelistsort.h"
#include "formats/estimatefileformats.h"
#include "formats/generationencoder.h"
#include "formats/sampleestimate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace rova::masters;

// 5,000 files at full size, 60 at the smaller size.
const int kFiles = rova::bench::sized(5000, 60);
// One extension per file generation; readLayoutFor picks the encoding layout from the extension.
const char* const kExtensions[] = {".qi6", ".qi5", ".qi4", ".qi3", ".qia", ".rov"};

void writeFolder(const QString& root)
{
    // One small estimate is encoded once per generation, and those bytes are reused for every
    // file, so building the folder stays cheap.
    const rova::formats::EstimateContent content = rova::formats::sampleEstimate(
        {.lines = 30, .workItems = 3, .pictures = 0, .urls = 0, .memoBytes = 200, .reports = 0});
    std::vector<QByteArray> bytes;
    for (const char* extension : kExtensions)
        bytes.push_back(rova::formats::GenerationEncoder(
            *rova::formats::readLayoutFor(QString::fromLatin1(extension)))
                            .encode(content));
    for (int i = 0; i < kFiles; ++i) {
        // Files are spread over sub0 to sub9 by i % 10, and i % 6 picks the generation; for
        // example, i = 17 writes sub7/e17.rov.
        const QString folder = root + QStringLiteral("/sub%1/").arg(i % 10);
        QDir().mkpath(folder);
        const int generation = i % 6;
        QFile file(folder + QStringLiteral("e%1").arg(i) + QString::fromLatin1(kExtensions[generation]));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes[std::size_t(generation)]) < 0)
            throw std::runtime_error("cannot write the benchmark's files");
    }
}

void BM_ListFolderOf5000Estimates(benchmark::State& state)
{
    QTemporaryDir dir;
    writeFolder(dir.path());
    for (auto _ : state) {
        // The scan and the sort by file name are both inside the timed loop; each iteration starts
        // from a fresh sort state.
        std::vector<EstimateListRow> rows = ScanEstimateFolder({dir.path()});
        EstimateListSortState sort;
        SortListColumn(rows, kFileNameColumn, sort);
        // A listing that misses any file is reported as an error instead of a timing.
        if (rows.size() != std::size_t(kFiles))
            state.SkipWithError("not every file was listed");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ListFolderOf5000Estimates)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
