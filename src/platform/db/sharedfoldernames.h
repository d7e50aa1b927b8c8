#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace rova::db {

/// The names SQLite writes into its journals for the table files of the folders this process
/// uses (internal to the data layer, through the program's SQLite file layer SharedFolderVfs).
/// A journal names its super-journal, and a super-journal the journals of its transaction, by
/// full path, and a workstation playing a journal back looks for them under those names: a
/// folder shared by workstations that reach it under different paths (another mount point,
/// another drive) would make one take a journal whose super-journal it cannot find as no longer
/// hot, and leave its file torn. So a file of a folder that has an id (FolderId) is named
/// "/:rova6-shared/<folder id>/<file name>", alike on every workstation, and such a name is found
/// again in the folder of that id. A folder without an id (a folder this user may only read,
/// where no id could be made) keeps its files' full paths, as do names an earlier version wrote.
class SharedFolderNames {
public:
    /// Notes `folder` as one this process may use (a session's alias), so that a journal naming
    /// it finds it before any of its tables was opened; reads its id, makes none, never throws.
    static void note(const QString& folder);
    /// Before a table file of `folder` is opened: reads the folder's id, made when missing and
    /// the folder can be written. Throws DatabaseError when another folder this process uses has
    /// the same id (a folder copied with its lock folder): both are named; or when the folder's
    /// id file holds no id and the folder can be written (FolderId::readOrMake).
    static void registerFolder(const QString& folder);

    /// The name of the file at the full path `path` in journals: its common name where its
    /// folder has an id, else `path`.
    static QByteArray commonName(const QByteArray& path);
    /// The local path of `name` as a journal or SQLite names it: a common name's file in its
    /// folder, any other name itself. Nothing when the id of a common name belongs to no
    /// folder this process knows, after reading the ids of the folders it knows again: the
    /// caller must not take the file as missing (a journal that is still hot would be taken
    /// as done).
    static std::optional<QByteArray> localName(const char* name);
    /// The path the user knows for a name SQLite reports (sqlite3_db_filename).
    static QString userPath(const QString& name);
    /// The id of the last common name no known folder had, since it was last taken (empty for
    /// none): for the message of the failure it caused, which names what is missing.
    static QString takeLastUnknownId();

    /// The beginning of every common name.
    static constexpr char kPrefix[] = "/:rova6-shared/";
};

} // namespace rova::db
