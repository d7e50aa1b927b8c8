#pragma once

#include <QString>

namespace rova::os {

/// The program's own folder in the system's temporary folder, one per user:
/// `<temp>/rova6-<user id>`, which only that user may enter. What the program and its tools
/// keep only while they run goes into folders of one run below it (TemporaryRunFolder), named
/// after the process, so what a killed run leaves lies in one place and the next run clears it.
class UserTemporaryFolder {
public:
    /// The folder, made with mode 0700 when it is missing (a wider mode of the user's own
    /// folder is narrowed). Empty when it cannot be used; `error` then gets the full message:
    /// the system's temporary folder is missing or refuses it, or the name is taken by
    /// something other than a folder of this user (a link, another user's folder).
    static QString path(QString* error = nullptr);

    /// Removes every entry below the folder named "<purpose>-<process id>-…" whose process has
    /// ended. Makes nothing: without the folder there is nothing to clear.
    static void removeDeadRuns();

    /// The process id in the name of a run's entry ("<purpose>-<pid>-…": the first part that
    /// is all digits), or 0 when the name carries none.
    static qint64 processIdOf(const QString& entryName);
};

/// "一時ﾌｫﾙﾀﾞを作れません: " followed by `reason` ("<folder>: <cause>").
QString temporaryFolderFailure(const QString& reason);

} // namespace rova::os
