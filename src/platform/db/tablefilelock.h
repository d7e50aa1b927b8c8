#pragma once

#include "platform/os/filelock.h"

#include <QString>

namespace rova::db {

/// The hold every process keeps on a table file it has open, so that no process replaces or
/// deletes a table file that another has open, on this workstation or on another that shares
/// the folder (where the file system passes locks on, docs/platform.md). Opening holds the
/// file shared; replacing, deleting or re-indexing it holds it alone. The lock lies in a lock
/// file in the hidden folder ".rova6-locks" beside the table, "<TABLE FILE NAME>.lock" in
/// capitals (one for every spelling of the table's name), which stays when the table is
/// replaced or deleted. A lock folder or lock file that is a symbolic link is refused
/// (DatabaseError): a lock never makes or locks a file outside the table's folder. A lock that
/// cannot be taken (the lock folder's name taken by a file, a lock file's by a folder, a file
/// system that keeps no locks) refuses the use (DatabaseError naming the table, its folder and
/// the cause), as a lock held elsewhere does: only a reader that may not write the folder goes
/// on without one.
class TableFileLock {
public:
    TableFileLock() = default;
    ~TableFileLock();
    TableFileLock(TableFileLock&& other) noexcept;
    TableFileLock& operator=(TableFileLock&& other) noexcept;
    TableFileLock(const TableFileLock&) = delete;
    TableFileLock& operator=(const TableFileLock&) = delete;

    /// Holds the table file at `filePath` for reading and writing it. While another process
    /// replaces it, waits up to 10 s, then throws TableInUse. A folder this user may not write
    /// (read-only), or a missing one, is opened without a hold.
    static TableFileLock forOpening(const QString& filePath);
    /// Holds the table file at `filePath` (existing or not) alone, for replacing or deleting
    /// it; throws TableInUse at once while another process, or another connection of this
    /// one, has it open. Only in a missing folder does it go on without a hold.
    static TableFileLock forReplacing(const QString& filePath);
    /// Holds the tables of `folder` as a whole for this process alone, for a program that must
    /// be the only one on them (a running copy on its work folder), through the lock file
    /// "FOLDER.lock" of the folder's lock folder. It stands beside the holds of the table
    /// files and does not keep a process that never asks for it from the tables. Throws
    /// TableInUse at once while another process holds the folder, DatabaseError when no lock
    /// can be taken (naming "テーブルのﾌｫﾙﾀﾞ '<folder>'"); only a missing folder goes without.
    static TableFileLock forFolderAlone(const QString& folder);
    /// Whether this process holds `folder` alone (`forFolderAlone`): a folder of its own that no
    /// other workstation uses, as a running copy's work folder, whose table files a transaction
    /// commits apart from those of the folders it shares (docs/platform.md).
    static bool isHeldAloneHere(const QString& folder);

private:
    /// What a lock holds: its lock file, and how its messages name what it holds and the
    /// folder whose lock folder to look at.
    struct Target {
        QString lockFile;
        QString named;
        QString folder;
    };

    explicit TableFileLock(os::FileLock lock);
    static Target targetOfTable(const QString& filePath);
    static Target targetOfFolder(const QString& folder);
    static TableFileLock acquire(
        const Target& target, os::FileLock::Mode mode, std::chrono::milliseconds wait);

    void forgetFolderHeldAlone();

    os::FileLock lock_;
    QString folderHeldAlone_; ///< the folder `forFolderAlone` holds, as isHeldAloneHere looks it up
};

} // namespace rova::db
