#pragma once

#include "fileresult.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace rova::os {

/// The desktop's shell services: opening documents and links, and file operations
/// on lists of paths that report the outcome of every single file.
///
/// Sources are paths or wildcard patterns ('*', '?') in the file-name part, matched
/// case-insensitively against the files of the folder (folders are never matched; a
/// trailing ".*" also matches names without an extension, as "*.*" does). A pattern
/// that matches nothing adds no result; a plain path that does not exist is a failure.
class Shell {
public:
    /// Opens a URL; true when something took it.
    using OpenHandler = std::function<bool(const QUrl&)>;

    /// Replaces what opens documents and links for the whole program (tests record the
    /// URLs instead of starting programs); an empty handler restores the desktop's.
    /// Returns the handler in place before.
    static OpenHandler setOpenHandler(OpenHandler handler);

    /// Opens a link (http, mailto, …) with the desktop's program for it.
    static bool openUrl(const QUrl& url);
    /// Opens a local file with the desktop's program for its type.
    static bool openDocument(const QString& path);

    /// The files a source stands for: the path itself, or the matches of a pattern.
    static QStringList expand(const QString& source);

    /// Moves the files to the desktop's trash (Trash); a file that no trash can take stays
    /// where it is and is reported as failed, with the reason.
    static FileResults moveToTrash(const QStringList& sources);
    /// Deletes the files for good.
    static FileResults remove(const QStringList& sources);
    /// Copies the files into `targetFolder` (made when missing), replacing files of the
    /// same name there. Each copy is written beside its target first and renamed into
    /// place, so a failed copy leaves an older target intact.
    static FileResults copy(const QStringList& sources, const QString& targetFolder);
    /// Renames or moves one file; fails when `to` exists already.
    static FileResult rename(const QString& from, const QString& to);
};

} // namespace rova::os
