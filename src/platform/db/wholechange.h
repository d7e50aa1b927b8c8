#pragma once

#include <functional>

namespace rova::db {

/// Makes a change that may be refused only once it has been made (a total beyond its range) in
/// one transaction: a refusal (false, or an exception passed on) takes back every table file
/// the change wrote; otherwise every file it wrote is committed as one, and a commit that
/// fails takes all of it back and throws. True when the change went through and is committed.
bool ChangeInOneTransaction(const std::function<bool()>& change);

} // namespace rova::db
