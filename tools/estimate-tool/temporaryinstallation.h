#pragma once

#include "formats/worktablestore.h"

#include <QTemporaryDir>

#include <memory>

/// A throw-away work folder with empty work tables and a report folder, so files can be read
/// and written without the user's installation. It lives in the system's temporary folder as
/// "estimate-tool-<process id>-XXXXXX" and is removed when the tool ends, also when it is
/// interrupted (InterruptCleanup); folders that runs killed outright left behind are removed
/// when the next run starts.
class TemporaryInstallation {
public:
    /// Throws EstimateFileError naming the folder and the cause when it cannot be made.
    TemporaryInstallation();
    ~TemporaryInstallation();
    TemporaryInstallation(const TemporaryInstallation&) = delete;
    TemporaryInstallation& operator=(const TemporaryInstallation&) = delete;

    QString workFolder() const { return dir_.path(); }
    QString reportFolder() const { return dir_.filePath("reports"); }
    rova::formats::WorkTableStore& tables() { return *tables_; }

    /// Removes the folders of earlier runs whose process is gone.
    static void removeStale();

private:
    int creationError_ = 0; ///< errno the folder's creation left
    QTemporaryDir dir_;
    std::unique_ptr<rova::formats::WorkTableStore> tables_;
};
