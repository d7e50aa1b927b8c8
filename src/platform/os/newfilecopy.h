#pragma once

#include <QString>

namespace rova::os {

/// What copyToNewFile came to.
struct NewFileCopy {
    int error = 0; ///< 0: copied; else the errno value of the call that failed
    QString failedFile; ///< the file that call concerned: the source or the copy

    bool copied() const { return error == 0; }
    /// "<file>: <cause>" in the program's words (fileErrorText).
    QString errorText() const;
};

/// Copies the file `source` to `target`, which it makes exclusively: never over an existing
/// file, never through a link (EEXIST for a name taken by either). The copy is written to a
/// temporary file beside `target` (SaveTemporaryFile) and takes the name only once it is whole
/// and synced, in one step that replaces nothing, so a copy that fails (a full disk, a failing
/// one) or is killed on the way leaves nothing under `target`. It keeps the source's
/// permissions. A source that is no regular file is refused (EISDIR for a folder, ENODEV for a
/// pipe, a device or a socket) without waiting for a writer.
NewFileCopy copyToNewFile(const QString& source, const QString& target);

} // namespace rova::os
