/*
 * Deletes the automatic backup copies in a folder that have gone ten days unchanged and returns
 * the paths whose removal succeeded; failed removals are left out of the result.
 */
#include "documents/backuppurge.h"

#include "platform/os/pathdelimiter.h"
#include "platform/os/shell.h"

#include <QDateTime>
#include <QFileInfo>

namespace rova::documents {

QStringList PurgeBackupsOlderThan(const QString& backupFolder, const QDate& today)
{
    if (backupFolder.isEmpty())
        return {};
    const QDateTime startOfToday = today.startOfDay();
    QStringList expired;
    const QString pattern = os::withTrailingDelimiter(backupFolder) + QStringLiteral("~=*.qi6");
    for (const QString& file : os::Shell::expand(pattern)) {
        // A copy last changed on the 1st at 15:00 expires on the 11th at 15:00, so it is deleted
        // from the 12th on and kept on the 11th.
        if (QFileInfo(file).lastModified().addDays(kBackupKeepDays) < startOfToday)
            expired << file;
    }
    QStringList deleted;
    for (const os::FileResult& result : os::Shell::remove(expired)) {
        if (result.succeeded())
            deleted << result.source;
    }
    return deleted;
}

} // namespace rova::documents
