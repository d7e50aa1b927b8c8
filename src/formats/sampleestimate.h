#pragma once

#include "formats/estimatecontent.h"

namespace rova::formats {

/// Size of a synthetic estimate.
struct SampleEstimateSize {
    int lines = 12;
    int workItems = 4;
    int pictures = 2;
    int urls = 3;
    int memoBytes = 800;
    int layoutColumns = 20;
    int reports = 1;
};

/// A deterministic synthetic estimate with every line kind, pictures, URL texts, a memo over
/// several slices, grid layouts and embedded report files, in the shape the writer takes from
/// the work tables. For tests, benchmarks and fuzz seeds; no program path uses it.
EstimateContent sampleEstimate(const SampleEstimateSize& size = {});

} // namespace rova::formats
