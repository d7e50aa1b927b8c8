#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace rova::bench {

namespace detail {

/// Drops the fixture of the benchmark that asked last.
inline std::function<void()>& dropLastFixture()
{
    static std::function<void()> drop;
    return drop;
}

} // namespace detail

/// Drops the fixture kept last (before the application object ends).
inline void dropLastFixture()
{
    if (auto drop = std::exchange(detail::dropLastFixture(), {}))
        drop();
}

/// The fixture of benchmark `Benchmark` (its own folder, tables, windows): made on its first
/// call and kept across the calls the runner makes to size the iterations, so a fixture that
/// takes seconds to build is built once per benchmark. When another benchmark asks for its
/// own, this one is dropped, folder and all: every benchmark starts from a clean folder and
/// sees nothing another benchmark changed.
template <auto Benchmark, typename Fixture, typename... Args> Fixture& ownFixture(Args&&... args)
{
    static std::unique_ptr<Fixture> fixture;
    if (!fixture) {
        dropLastFixture();
        fixture = std::make_unique<Fixture>(std::forward<Args>(args)...);
        detail::dropLastFixture() = [] { fixture.reset(); };
    }
    return *fixture;
}

} // namespace rova::bench
