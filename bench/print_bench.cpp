// Printing the 20,000-line estimate to PDF with the default estimate layout, as a whole process
// (`estimate-tool print`), the way a script or another program would be timed. The reference
// is LibreOffice converting the same estimate as a workbook to PDF: 13.1 s for its 800 pages
// (228 MB peak) on the reference machine; the target is a fifth of that time and a peak under
// 150 MB. Counters: seconds, peak_mb (the tool's largest resident set), pages, pdf_mb and
// libreoffice_ratio (the reference time divided by this run's). A print of another number of
// pages than the estimate holds reports nothing.
#include "benchsize.h"
#include "formats/generationencoder.h"
#include "formats/recordlayoutv6.h"
#include "formats/sampleestimate.h"
#include "largeestimate.h"
#include "model/schema/fieldnames.h"
#include "platform/os/savefile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace rova::formats;
namespace fld = rova::fld;

constexpr double kLibreOfficeSeconds = 13.1;

/// The 20,000 lines over the tree of 200 work items, every work item printed.
EstimateContent printableLargeEstimate()
{
    EstimateContent content = rova::bench::largeEstimateTree(rova::bench::sized<SampleEstimateSize>(
        {20000, 200, 50, 100, 2000, 30, 2}, {400, 20, 5, 10, 200, 30, 2}));
    for (Row& workItem : content.workItems)
        workItem.set(fld::fPrtFlg, qint64(0));
    return content;
}

/// The pages of its print: the cover, then for each work item's 100 lines four pages of 30
/// rows, the brought-forward row first from the second page on (a smoke run: 20 lines, one
/// page each).
const int kPages = rova::bench::sized(1 + 200 * 4, 1 + 20 * 1);

struct ProcessRun {
    int status = -1;
    long peakKilobytes = 0;
};

// The child's own high-water mark of resident memory, while it runs. (ru_maxrss of a spawned
// child is no use here: until its exec the child shares this process's memory, and the kernel
// counts that memory's high-water mark as the child's.)
long highWaterKilobytes(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toLong();
    return 0;
}

// Runs the command to its end, reading its high-water mark every few milliseconds.
ProcessRun runProcess(const std::vector<QByteArray>& args)
{
    std::vector<char*> argv;
    for (const QByteArray& arg : args)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("estimate-tool could not be started");
    ProcessRun run;
    while (waitpid(pid, &run.status, WNOHANG) == 0) {
        run.peakKilobytes = std::max(run.peakKilobytes, highWaterKilobytes(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return run;
}

void BM_PrintLargeEstimateToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("large.qi6"));
    const QString pdf = dir.filePath(QStringLiteral("large.pdf"));
    QString error;
    if (!rova::os::SaveFile::writeFile(
            in, GenerationEncoder(v6::generation6()).encode(printableLargeEstimate()), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const std::vector<QByteArray> args{ROVA_ESTIMATE_TOOL, "print", in.toUtf8(), pdf.toUtf8()};
    long peak = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ProcessRun run = runProcess(args);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("estimate-tool print failed");
            return;
        }
        state.SetIterationTime(took.count());
        seconds = took.count();
        peak = std::max(peak, run.peakKilobytes);
    }
    QFile output(pdf);
    output.open(QIODevice::ReadOnly);
    const QByteArray bytes = output.readAll();
    const int pages = int(bytes.count("/Type /Page\n"));
    if (!rova::bench::workOfNamedSize(state, pages, kPages, "pages"))
        return;
    state.counters["seconds"] = seconds;
    state.counters["peak_mb"] = double(peak) / 1024.0;
    state.counters["pages"] = double(pages);
    state.counters["pdf_mb"] = double(bytes.size()) / (1024.0 * 1024.0);
    state.counters["libreoffice_ratio"] = kLibreOfficeSeconds / seconds;
}
BENCHMARK(BM_PrintLargeEstimateToPdf)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
