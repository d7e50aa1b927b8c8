#pragma once

#include <QString>

namespace rova::os {

/// Why a file-system call failed, said for the user: the common causes (no space left, no
/// permission, a read-only file system, missing, a folder where a file is to be written) in
/// the program's words, any other in the system's. `error` is the errno value the call left;
/// 0 gives an empty text.
QString fileErrorCause(int error);

/// "<path>: <cause>" (the path alone without a cause), the path in the system's notation: every
/// file-system failure the program reports names the path and the cause this way.
QString fileErrorText(const QString& path, int error);

} // namespace rova::os
