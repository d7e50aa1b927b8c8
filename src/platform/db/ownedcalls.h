#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rova::db {

/// Calls registered by their owners and removed by owner (the rules of a table file, each
/// living as long as the object that made it). They are called in the order they came, from a
/// copy, so that a call may register or remove another meanwhile.
template <typename... Args> class OwnedCalls {
public:
    using Call = std::function<void(Args...)>;

    void add(const void* owner, Call call) { calls_.emplace_back(owner, std::move(call)); }
    void remove(const void* owner)
    {
        std::erase_if(calls_, [owner](const auto& entry) { return entry.first == owner; });
    }
    void callAll(Args... args) const
    {
        if (calls_.empty())
            return;
        const auto calls = calls_;
        for (const auto& entry : calls)
            entry.second(args...);
    }

private:
    std::vector<std::pair<const void*, Call>> calls_;
};

} // namespace rova::db
