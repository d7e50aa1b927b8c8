#pragma once

namespace rova::db {

/// Adds one to a counter for the length of a scope, so that holds of one kind nest (the base
/// of the data sets' scoped holds).
class ScopedCount {
public:
    explicit ScopedCount(int& count)
        : count_(count)
    {
        ++count_;
    }
    ~ScopedCount() { --count_; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& count_;
};

} // namespace rova::db
