#pragma once

#include <functional>

namespace rova::documents {

/// How a command changes an open estimate as one step of 元に戻す: it hands over its change
/// (true when it went through, false or an exception when it was refused), and the step runs it
/// whole or not at all (EstimateDocument::changeAsUndoStep). True when the change went through.
using UndoStep = std::function<bool(const std::function<bool()>& change)>;

} // namespace rova::documents
