#pragma once

#include <QStringList>

#include <exception>
#include <memory>
#include <vector>

namespace rova::db {

class TableStore;

/// The table files of one transaction that SQLite commits as one (internal to Transaction):
/// those of the folders the workstation shares with others (the masters, the items masters), or
/// those of the folder it keeps for itself (its work folder, held alone). The first store
/// written carries the group on its own connection; every other file of the group is attached
/// to that connection, so that the carrier's one commit, through a super-journal beside its
/// file, takes every file of the group or none. SQLite finds a super-journal by its full path,
/// and whoever plays back a journal it names may delete it: one naming a file of a folder other
/// workstations cannot see would let them delete it while that file's journal is still hot, so
/// the files of the two kinds of folders never share one.
class CommitGroup {
public:
    /// Which group a table file at `path` belongs to: true for a file of a folder this process
    /// holds alone.
    static bool ownFolderOf(const QString& path);

    bool empty() const { return stores_.empty(); }
    /// Adds a store that began writing in the transaction: the first carries the group.
    void enlist(std::shared_ptr<TableStore> store);
    /// Commits (or takes back) every file of the group as one. A commit that fails takes the
    /// group back and throws the failure naming the file concerned. True when committed.
    bool end(bool commit);
    /// Every file goes back to its own connection, then the carrier lets the others go; the
    /// first failure is kept in `error`.
    void leave(bool committed, std::exception_ptr& error);
    /// Those watching rows hear of the group's committed files, the cursors of files taken back
    /// show what the files hold again; the first failure is kept in `error`.
    void tell(bool committed, std::exception_ptr& error);
    /// The files of the group, the carrier's first.
    QStringList files() const;

private:
    std::vector<std::shared_ptr<TableStore>> stores_;
};

} // namespace rova::db
