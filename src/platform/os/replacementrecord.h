#pragma once

#include <QString>

#include <vector>

namespace rova::os {

/// What a folder replacement (FolderReplacement) is about to do to its folder, written into its
/// staging folder before it changes anything there: each file it puts in place or drops, with
/// the name under which the old version waits in the staging folder's ".old". While the record
/// is there the folder may hold part of the new files; whoever holds the staging folder's lock
/// then puts the old versions back by it (`undo`): the replacement itself when a step fails, or,
/// after the program was killed, the next process that opens a table of the folder or begins a
/// replacement there (StagingFolder). Once all the new files are in place the record goes, and
/// with it the way back. Only names are recorded, never paths, so the record reads alike on
/// every workstation, wherever it mounts the folder.
class ReplacementRecord {
public:
    /// One file of the replacement.
    struct Entry {
        QString placed; ///< the new version's name (staged, then in the folder); empty: a drop
        QString old; ///< the name of the file it replaces or drops in the folder; empty when none
        QString kept; ///< the old version's name in ".old"; empty when there is none

        bool operator==(const Entry&) const = default;
    };

    /// Writes the record of `entries` into `stagingFolder`, synced, with the folder ".old" the
    /// old versions go to made first. 0, or the system's error when it cannot.
    static int write(const QString& stagingFolder, const std::vector<Entry>& entries);
    static bool existsIn(const QString& stagingFolder);
    /// The entries of the record in `stagingFolder`; throws std::runtime_error when it cannot
    /// be read.
    static std::vector<Entry> read(const QString& stagingFolder);
    /// Puts the old versions the record of `stagingFolder` names back into `folder` and takes out
    /// the new files that went in, whatever part of the replacement was done: any number of
    /// times, each leaves the folder as it was before the replacement. Throws
    /// std::runtime_error (the folder's file and the cause) at a step that fails; the record
    /// stays for a later try.
    static void undo(const QString& stagingFolder, const QString& folder);
    /// Removes the record: the replacement stands as it is.
    static void remove(const QString& stagingFolder);
    /// The folder of the old versions inside `stagingFolder`.
    static QString keptFolder(const QString& stagingFolder);
};

} // namespace rova::os
