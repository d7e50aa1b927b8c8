#pragma once

#include <QList>
#include <QString>

namespace rova::os {

/// What happened to one file of a shell file operation.
struct FileResult {
    enum Outcome {
        Done, ///< the operation did what was asked
        Failed, ///< nothing changed for this file; `error` says why
    };

    QString source;
    QString target; ///< destination of a copy or rename, the trash place of a trashed file
    Outcome outcome = Failed;
    QString error; ///< why it failed

    bool succeeded() const { return outcome != Failed; }
};

using FileResults = QList<FileResult>;

/// True when every file succeeded (also for an empty list: nothing to do).
inline bool allSucceeded(const FileResults& results)
{
    for (const FileResult& result : results) {
        if (!result.succeeded())
            return false;
    }
    return true;
}

} // namespace rova::os
