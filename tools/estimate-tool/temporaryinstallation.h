#pragma once

#include "formats/worktablestore.h"
#include "platform/os/temporaryrunfolder.h"

#include <memory>

/// A throw-away work folder with empty work tables and a report folder, so files can be read
/// and written without the user's installation. It is a run folder "estimate-tool-<process
/// id>-XXXXXX" in the per-user temporary folder (`<temp>/rova6-<user id>`) and is removed when
/// the tool ends, also when it is interrupted (InterruptCleanup); what a run killed outright
/// left there is removed when the next run starts.
class TemporaryInstallation {
public:
    /// Throws EstimateFileError naming the folder and the cause when it cannot be made.
    TemporaryInstallation();
    ~TemporaryInstallation();
    TemporaryInstallation(const TemporaryInstallation&) = delete;
    TemporaryInstallation& operator=(const TemporaryInstallation&) = delete;

    QString workFolder() const { return folder_.path(); }
    QString reportFolder() const { return folder_.filePath("reports"); }
    rova::formats::WorkTableStore& tables() { return *tables_; }

private:
    rova::os::TemporaryRunFolder folder_;
    std::unique_ptr<rova::formats::WorkTableStore> tables_;
};
