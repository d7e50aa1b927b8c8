#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rova::masters {

/// The files of an items master in its folder, named one by one: the tables of the items
/// (Q8HINMEI), the classifications (Q7HIMST) and the set rows (Q6HINSET), each with the side
/// files of its store, and the companions Q8hincol.dat (the items grid's columns),
/// hinload_KB.dat and hinload_SK.dat (the price-book imports' settings). Other files of the
/// folder (the item kinds, the list of items masters, anything of the user's) are never
/// touched, whatever their names.
class ItemsMasterFiles {
public:
    /// The table files, items first.
    static QStringList tables();
    /// The companion files.
    static QStringList companions();

    /// Whether `folder` holds an items master (its items table).
    static bool holdsItemsMaster(const QString& folder);
    /// Whether two folder paths name the same folder.
    static bool sameFolder(const QString& a, const QString& b);
    /// Empty when `folder` is an existing folder this program may write in; otherwise the
    /// message that says why not.
    static QString folderProblem(const QString& folder);

    /// Deletes the items master's files in `folder` (those that are there).
    static void deleteFrom(const QString& folder);
    /// Copies the items master of `source` into `target`, replacing the same files there:
    /// the tables the source has (the set rows may be missing) and the companions it has.
    /// The copies are writable whatever the source's attributes.
    static void copy(const QString& source, const QString& target);

    /// The folder of an items backup taken at `when`: "h" + yyyymmdd_hhnnss.
    static QString backupFolderName(const QDateTime& when);
};

} // namespace rova::masters
