#pragma once

#include "formats/worktablestore.h"

#include <QTemporaryDir>

#include <memory>

/// A throw-away work folder with empty work tables and a report folder, so files can be read
/// and written without the user's installation.
class TemporaryInstallation {
public:
    TemporaryInstallation();

    bool valid() const { return dir_.isValid(); }
    QString workFolder() const { return dir_.path(); }
    QString reportFolder() const { return dir_.filePath("reports"); }
    rova::formats::WorkTableStore& tables() { return *tables_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<rova::formats::WorkTableStore> tables_;
};
