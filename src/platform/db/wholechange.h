#pragma once

#include <functional>

namespace rova::db {

/// Makes a change that may be refused only once it has been made (a total beyond its range):
/// `change` runs first in a transaction that is taken back, so a refusal (an exception passed
/// on, or false) leaves every table as it was and `beforeKept` does not run; when it went
/// through, `beforeKept` runs (the undo snapshot of the state the change replaces) and
/// `change` runs again in a transaction that is kept. False when `change` refused.
bool ChangeAfterTrial(const std::function<bool()>& change, const std::function<void()>& beforeKept);

} // namespace rova::db
