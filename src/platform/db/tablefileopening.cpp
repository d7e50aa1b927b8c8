/*
 * Prepares a table file for opening: refuses a wrong file first, then names its folder, then
 * leaves write-ahead-log mode.
 */
#include "platform/db/tablefileopening.h"

#include "platform/db/journalmode.h"
#include "platform/db/sharedfoldernames.h"
#include "platform/db/sqlitefailure.h"

#include <QFileInfo>

namespace rova::db {

void prepareTableFileOpening(const QString& path)
{
    refuseNoTableFile(path);
    SharedFolderNames::registerFolder(QFileInfo(path).absolutePath());
    leaveWriteAheadLog(path);
}

} // namespace rova::db
