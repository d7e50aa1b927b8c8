#pragma once

#include <exception>

namespace rova::db {

/// The silent abort: ends the current action without a message. Raised by handlers to refuse
/// an assignment (field validation), keep a row in edit (before-post), veto a close or end a
/// command quietly; the UI layer's guarded dispatch swallows it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace rova::db
