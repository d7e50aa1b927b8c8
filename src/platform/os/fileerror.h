#pragma once

#include <QString>

class QFile;

namespace rova::os {

/// Why a file-system call failed, said for the user: the common causes (no space left, no
/// permission, a read-only file system, missing, a folder where a file is to be written, a
/// failing disk, no file at all, a link that cannot be followed, a name too long, too many
/// files open, no locks) in the program's words, any other in the system's. `error` is the errno
/// value the call left; 0 gives an empty text.
QString fileErrorCause(int error);

/// "<path>: <cause>" (the path alone without a cause), the path in the system's notation: every
/// file-system failure the program reports names the path and the cause this way.
QString fileErrorText(const QString& path, int error);

/// "<path>: ﾌｫﾙﾀﾞではありません": a folder's name taken by a file, a link or anything else.
QString notAFolderText(const QString& path);

/// Opens `file` for reading: 0, or the errno value that says why it could not be (EISDIR for a
/// folder, which Qt refuses without asking the system; ENODEV for a pipe, a socket or a
/// device, which is not opened at all).
int openForReading(QFile& file);

} // namespace rova::os
