#pragma once

#include <exception>

namespace rova {

/// The silent abort: ends the running action without a message. Thrown by
/// handlers to cancel an assignment, a post, a close or a command; the
/// guarded dispatch (rova::ui::guarded) swallows it and reports "aborted".
struct Abort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace rova
