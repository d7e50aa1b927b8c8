#pragma once

#include <functional>

namespace rova::db {

/// Makes a change that may be refused only once it has been made (a total beyond its range) in
/// one transaction: a refusal (false, or an exception passed on) takes back every table file
/// the change wrote; when it went through, `beforeCommit` runs (putting in place the undo
/// snapshot written aside before the change; an exception there takes the change back too) and
/// the transaction is kept. False when `change` refused.
bool ChangeInOneTransaction(
    const std::function<bool()>& change, const std::function<void()>& beforeCommit);

} // namespace rova::db
