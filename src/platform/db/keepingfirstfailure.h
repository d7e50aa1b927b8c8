#pragma once

#include <exception>

namespace rova::db {

/// Runs `step`; what it throws is kept in `first` unless a failure is kept there already: for
/// steps that must all run, the first failure passing on once they have.
template <typename Step> void keepingFirstFailure(std::exception_ptr& first, const Step& step)
{
    try {
        step();
    } catch (...) {
        if (!first)
            first = std::current_exception();
    }
}

} // namespace rova::db
