#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace rova::os {

/// A folder of one run below the per-user temporary folder (UserTemporaryFolder), named
/// "<purpose>-<process id>-XXXXXX" and removed with everything in it when destroyed. Making one
/// first removes the folders that ended runs left behind (a run killed outright cannot remove
/// its own).
class TemporaryRunFolder {
public:
    /// `purpose`: the start of the name, letters and dashes (e.g. "estimate-tool").
    explicit TemporaryRunFolder(const QString& purpose);
    ~TemporaryRunFolder();
    TemporaryRunFolder(const TemporaryRunFolder&) = delete;
    TemporaryRunFolder& operator=(const TemporaryRunFolder&) = delete;

    /// False when the folder could not be made (errorString() says where and why).
    bool isValid() const { return dir_ && dir_->isValid(); }
    QString path() const;
    QString filePath(const QString& name) const;
    /// "一時ﾌｫﾙﾀﾞを作れません: <folder>: <cause>" when the folder could not be made.
    QString errorString() const { return error_; }
    /// Removes the folder now; true when it is gone.
    bool remove();

private:
    QString error_;
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace rova::os
