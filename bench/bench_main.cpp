// The benchmark program: Google Benchmark's runner, offscreen windows, and an exit status
// that fails when a benchmark stopped (an error or a skipped check), so that the test suite's
// smoke run (ROVA_BENCH_SMOKE=1: every benchmark once at its smallest size) fails with it.
#include "benchapplication.h"
#include "benchsize.h"
#include "ownfixture.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

/// The console report, remembering the benchmarks that stopped.
class StoppedBenchmarks : public benchmark::ConsoleReporter {
public:
    StoppedBenchmarks()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred)
                stopped_.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::vector<std::string>& stopped() const { return stopped_; }

private:
    std::vector<std::string> stopped_;
};

} // namespace

int main(int argc, char** argv)
{
    rova::bench::ensureApplication();
    std::vector<char*> args(argv, argv + argc);
    char oneIteration[] = "--benchmark_min_time=0";
    if (rova::bench::smokeRun())
        args.insert(args.begin() + 1, oneIteration);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    StoppedBenchmarks report;
    benchmark::RunSpecifiedBenchmarks(&report);
    rova::bench::dropLastFixture();
    benchmark::Shutdown();
    for (const std::string& stopped : report.stopped())
        std::cerr << "stopped: " << stopped << '\n';
    return report.stopped().empty() ? 0 : 1;
}
