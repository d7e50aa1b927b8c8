#pragma once

#include "platform/db/abort.h"

namespace rova {

/// The silent abort, under the short name the windows and commands use; one
/// type with the data layer's. The guarded dispatch (rova::ui::guarded)
/// swallows it and reports "aborted".
using Abort = db::Abort;

} // namespace rova
