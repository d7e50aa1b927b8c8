#pragma once

#include "platform/os/filelock.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace rova::os {

/// A hidden folder ".~rova-XXXXXX" inside a target folder, where new versions of the target's
/// files are made on the same file system before they take their places. It is removed with
/// everything in it when the object goes (unless it is to be kept). While it lives, its lock
/// file ".lock" inside is held, so a staging folder whose lock can be taken is one its maker
/// left (a killed run), on this workstation or another sharing the folder. Making a staging
/// folder first removes those; one that records a replacement its maker was carrying out
/// (ReplacementRecord) has the old versions put back first, and is never removed while they
/// cannot be.
class StagingFolder {
public:
    /// Removes the abandoned staging folders of `folder`, then makes one; throws
    /// std::runtime_error (path and cause) when it cannot.
    explicit StagingFolder(const QString& folder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    QString path() const;
    /// The folder stays when the object goes, as a killed run leaves it.
    void keep();

    /// Removes the staging folders of `folder` whose makers have ended, each replacement they
    /// record undone first; throws std::runtime_error (the folder's file and the cause) where
    /// one cannot be undone, that staging folder left for a later try.
    static void removeAbandoned(const QString& folder);
    /// Undoes the replacements of `folder`'s files that killed runs left half done, before a
    /// table of the folder is opened: each staging folder with a record whose lock can be
    /// taken, waiting as an opening waits for a replacement, goes once its replacement is
    /// undone. Staging folders without a record are left (one may be in the making). Throws as
    /// removeAbandoned does, and, in a folder this user may not write, where a killed run's
    /// replacement waits to be undone (std::runtime_error naming the folder).
    static void undoLeftReplacements(const QString& folder);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    FileLock lock_;
};

} // namespace rova::os
