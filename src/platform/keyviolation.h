#pragma once

#include <stdexcept>
#include <string>

namespace rova {

/// A write refused because its key already exists in a unique index. The data
/// layer throws it (or a class derived from it); the application-wide handler
/// shows it with the system's own duplicate-code text.
class KeyViolation : public std::runtime_error {
public:
    explicit KeyViolation(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

} // namespace rova
