#pragma once

#include "platform/os/replacementrecord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace rova::os {

class StagingFolder;

/// Replaces several files of one folder together. The new versions are made in a staging
/// folder inside the target folder (the same file system), and only when all of them are
/// complete does `commit` put them in place, each by one atomic rename over its old version
/// (whatever the old file's spelling of its name); files named for dropping go at the same
/// time. Before it changes anything in the folder, the commit writes what it is about to do
/// into the staging folder (ReplacementRecord), keeping each old version there: when a step
/// fails the old versions are put back by it and the error is thrown, and when the program is
/// killed in the middle, the next process that opens a table of the folder or begins a
/// replacement there puts them back (StagingFolder), so the folder holds the old files or all
/// the new ones. A replacement that is not committed (a failure while the new versions were
/// made, a killed program) leaves the folder's files as they were; its staging folder goes
/// when the object does, or, after a killed run, when the next replacement in the folder
/// begins. Only the staging folder's visible files are new versions: its hidden ones (its
/// lock, the record) and its folders stay behind.
class FolderReplacement {
public:
    /// Creates the staging folder, first removing those killed runs left; throws
    /// std::runtime_error (path and cause) when it cannot.
    explicit FolderReplacement(const QString& folder);
    ~FolderReplacement();
    FolderReplacement(const FolderReplacement&) = delete;
    FolderReplacement& operator=(const FolderReplacement&) = delete;

    /// Where the new versions are to be written, under the names they take in the folder.
    QString stagingFolder() const;
    /// The file `name` of the folder (any spelling) goes on commit, unless a new version of
    /// it was staged.
    void dropOnCommit(const QString& name);
    /// Puts every staged file in place and drops the files named for it; throws
    /// std::runtime_error after putting the old versions back when a step fails.
    void commit();
    /// `text` (a message of work on the staging folder's files) naming the folder's own files
    /// in place of the staging folder's: what the user knows.
    QString namedInFolder(const QString& text) const;

private:
    std::vector<ReplacementRecord::Entry> plan(const QStringList& staged) const;
    void carryOut(const ReplacementRecord::Entry& entry);
    void keepOld(const ReplacementRecord::Entry& entry);
    void putOldVersionsBack();

    QString folder_;
    std::unique_ptr<StagingFolder> staging_;
    QStringList dropped_;
};

} // namespace rova::os
