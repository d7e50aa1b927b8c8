#pragma once

#include <QString>

/// Removes the tool's temporary folder when the tool is interrupted (SIGINT, SIGTERM, SIGHUP),
/// then ends it by that signal as it would have ended. install() blocks those signals in every
/// thread and leaves them to a thread of their own, so the folder is removed outside any
/// signal handler.
class InterruptCleanup {
public:
    /// Call first in main(), before any other thread starts.
    static void install();
    /// The folder to remove when interrupted; an empty path removes nothing.
    static void guard(const QString& folder);
    /// Call last in main(): when an interruption is being handled, waits for its end.
    static void finish();
};
