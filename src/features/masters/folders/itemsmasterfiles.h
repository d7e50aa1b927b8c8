#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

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
    /// The companions that hold the price-book imports' settings and conversion tables.
    static QStringList priceBookSettings();

    /// Whether `folder` holds an items master (its items table).
    static bool holdsItemsMaster(const QString& folder);
    /// Whether two folder paths name the same folder.
    static bool sameFolder(const QString& a, const QString& b);
    /// Empty when `folder` is an existing folder this program may write in; otherwise the
    /// message that says why not.
    static QString folderProblem(const QString& folder);

    /// Replaces the items master in `folder` by the one `make` writes into the folder it is
    /// given (a staging folder inside `folder`). Only once `make` has finished do the new
    /// files take the old ones' places, each by an atomic rename; the master's files `make`
    /// did not write go then, except the companions named in `kept`. When anything fails,
    /// the folder's files stay exactly as they were. The master's tables must be closed, in
    /// this process and every other: while another has them open the replacement is refused
    /// at once (DatabaseError, in use elsewhere), and none opens them while it runs.
    static void replace(const QString& folder, const std::function<void(const QString&)>& make,
        const QStringList& kept = {});
    /// Copies the items master of `source` into `target` that way: afterwards `target` holds
    /// the tables the source has (the set rows may be missing) and the companions it has, and
    /// none of the master's files besides. The copies are writable whatever the source's
    /// attributes. `finish` runs on the copied files before they take their places.
    static void copy(const QString& source, const QString& target,
        const std::function<void(const QString&)>& finish = {});

    /// The folder of an items backup taken at `when`: "h" + yyyymmdd_hhnnss.
    static QString backupFolderName(const QDateTime& when);
};

} // namespace rova::masters
