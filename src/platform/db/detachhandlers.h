#pragma once

#include <functional>
#include <vector>

namespace rova::db {

/// Detaches chosen event handlers for the length of a scope and reattaches them on every way
/// out, exceptions included (bulk work that must not fire the editor's handlers):
///     DetachHandlers detached(tblMei.afterPost, tblMei.afterCancel, fHinCD.onValidate);
/// A handler assigned while detached is replaced by the saved one at the end.
class DetachHandlers {
public:
    template <typename... Signatures>
    explicit DetachHandlers(std::function<Signatures>&... handlers)
    {
        (detach(handlers), ...);
    }
    ~DetachHandlers()
    {
        for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
            (*it)();
    }
    DetachHandlers(const DetachHandlers&) = delete;
    DetachHandlers& operator=(const DetachHandlers&) = delete;

private:
    template <typename Signature> void detach(std::function<Signature>& handler)
    {
        restore_.push_back(
            [&handler, saved = std::move(handler)]() mutable { handler = std::move(saved); });
        handler = nullptr;
    }

    std::vector<std::function<void()>> restore_;
};

} // namespace rova::db
