#pragma once

#include <cstdlib>

namespace rova::bench {

/// True when the benchmarks run as a smoke test (ROVA_BENCH_SMOKE set, as the test suite
/// runs them): every benchmark once at its smallest size, to prove that it still runs. The
/// figures of such a run mean nothing.
inline bool smokeRun()
{
    static const bool smoke = std::getenv("ROVA_BENCH_SMOKE") != nullptr;
    return smoke;
}

/// `measured` when measuring, `smallest` in a smoke run.
template <typename T> T sized(T measured, T smallest)
{
    return smokeRun() ? smallest : measured;
}

/// The least time a benchmark runs when measuring; a smoke run stops after one iteration.
inline double atLeastSeconds(double seconds)
{
    return sized(seconds, 1e-9);
}

} // namespace rova::bench
