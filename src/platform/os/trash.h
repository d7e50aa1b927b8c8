#pragma once

#include <QString>

namespace rova::os {

/// The desktop's trash, laid out as freedesktop.org desktops keep it: a file goes
/// into `files/` of a trash folder, with its original path and the time in `info/<name>.trashinfo`,
/// and the desktop's file manager can put it back.
///
/// A file on the file system of the user's data folder goes to the home trash,
/// `$XDG_DATA_HOME/Trash` (`~/.local/share/Trash` when the variable is not set), made with its
/// missing parent folders (mode 0700) when it does not exist. A file elsewhere goes to the trash
/// at the top of its own file system: `.Trash/<user id>` when the administrator made `.Trash`
/// (a sticky folder, no link), else `.Trash-<user id>`, made when missing. Nothing is written
/// anywhere else: where no trash can take the file, it stays where it is.
class Trash {
public:
    /// Moves the file `path` into its trash; its path there, or empty with `error` set (the
    /// file stays).
    static QString moveToTrash(const QString& path, QString* error);
};

} // namespace rova::os
