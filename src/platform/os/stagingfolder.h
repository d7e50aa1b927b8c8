#pragma once

#include "platform/os/filelock.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace rova::os {

/// A hidden folder ".~rova-XXXXXX" inside a target folder, where new versions of the target's
/// files are made on the same file system before they take their places. It is removed with
/// everything in it when the object goes. While it lives, its lock file ".lock" inside is held,
/// so a staging folder whose lock can be taken is one its maker left (a killed run), on this
/// workstation or another sharing the folder, and making a staging folder first removes those.
class StagingFolder {
public:
    /// Removes the abandoned staging folders of `folder`, then makes one; throws
    /// std::runtime_error (path and cause) when it cannot.
    explicit StagingFolder(const QString& folder);
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    QString path() const;

    /// Removes the staging folders of `folder` whose makers have ended.
    static void removeAbandoned(const QString& folder);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    FileLock lock_;
};

} // namespace rova::os
