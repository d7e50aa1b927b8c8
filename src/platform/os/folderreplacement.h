#pragma once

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
/// time. When a step of the commit fails, the files already replaced or dropped get their
/// old versions back and the error is thrown. A replacement that is not committed (a failure
/// while the new versions were made, a killed program) leaves the folder's files as they
/// were; its staging folder goes when the object does, or, after a killed run, when the next
/// replacement in the folder begins (StagingFolder). Only the staging folder's visible files
/// are new versions: its hidden ones (its lock) and its folders stay behind.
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
    /// std::runtime_error after undoing what it did when a step fails.
    void commit();

private:
    struct Step;
    void replace(const QString& name, std::vector<Step>& done);
    void drop(const QString& name, std::vector<Step>& done);
    QString keepOld(const QString& path);
    void undo(const std::vector<Step>& done);

    QString folder_;
    std::unique_ptr<StagingFolder> staging_;
    QStringList dropped_;
    int kept_ = 0;
};

} // namespace rova::os
