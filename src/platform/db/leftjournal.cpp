#include "platform/db/leftjournal.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace rova::db {

void putBackLeftJournal(const QString& path)
{
    if (QFileInfo(path + QStringLiteral("-journal")).size() <= 0)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK) {
        sqlite3_busy_timeout(db, 10000);
        // The first read of the file plays a journal a commit left back into it.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

} // namespace rova::db
