#pragma once

#include <QString>

namespace rova::db {

/// The id of a folder of table files, kept in the file "FOLDER.id" of its hidden lock folder
/// ".rova6-locks": 32 hexadecimal digits, made once by the first program that may write the
/// folder and never changed, so that every workstation names the folder alike however it
/// reaches it (SharedFolderNames). The file is made whole aside and linked into its name, so
/// that no one ever reads half of it and two programs making it at once agree on one.
class FolderId {
public:
    /// The id of `folder`; empty when it has none (or it cannot be read).
    static QString read(const QString& folder);
    /// The id of `folder`, made when it has none yet; empty when none can be made (a folder
    /// this user may only read, a lock folder that cannot be made). Throws DatabaseError,
    /// naming the id file, when one is there that holds no id (damaged, emptied, a link) and
    /// this user may write the folder.
    static QString readOrMake(const QString& folder);
    /// The path of the id file of `folder`, as messages name it.
    static QString pathOf(const QString& folder);

private:
    static void refuseDamaged(const QString& folder);
    static QString make(const QString& folder);
};

} // namespace rova::db
