#pragma once

#include <chrono>

namespace rova::test {

/// How long a test waits for what comes in its own time, from a worker thread or another
/// process (a folder listed, a program run): far more than it takes on a loaded machine of two
/// cores, so that only what never comes ends the wait there. A wait ends as soon as it came.
constexpr std::chrono::minutes kWaitBound{2};

/// kWaitBound in milliseconds, as Qt's waits take it.
constexpr int kWaitBoundMs = int(std::chrono::milliseconds(kWaitBound).count());

} // namespace rova::test
