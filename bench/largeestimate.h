#pragma once

#include "formats/estimatecontent.h"
#include "formats/sampleestimate.h"

#include <benchmark/benchmark.h>

namespace rova::bench {

/// How many work items each work item of the large estimate's tree holds.
constexpr int kTreeFanout = 4;

/// The generated estimate of `size` (formats::sampleEstimate) joined into one tree, so that
/// every work item counts in the totals, the print and the material totals as in a real
/// estimate: work item k (from 1) sits below work item (k − 1) / kTreeFanout, which refers to
/// it by one line of quantity 1 in the place of its last item lines (the estimate keeps its
/// number of lines, each work item its number of lines); every work item is attached, and its
/// `fOKouNo` names its parent.
formats::EstimateContent largeEstimateTree(const formats::SampleEstimateSize& size);

/// Whether the benchmark's work was of the size it names: `done` `what` (pages, rows, lines)
/// where it names `named`. Otherwise the benchmark stops with an error saying both and reports
/// no figures.
bool workOfNamedSize(benchmark::State& state, long long done, long long named, const char* what);

} // namespace rova::bench
