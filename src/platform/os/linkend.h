#pragma once

#include <QString>

namespace rova::os {

/// Follows the symbolic links under `path` to the name at their end, which need not exist (a
/// file about to be written): 0, or ELOOP where the chain never ends or is longer than the
/// system follows. A relative link leads from its own folder.
int followLinks(QString& path);

} // namespace rova::os
