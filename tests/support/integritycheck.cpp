/*
 * Runs SQLite's integrity check on a table file through a bare SQLite connection, with the
 * program's text collation installed so text-key indexes can be checked.
 */
#include "integritycheck.h"

#include "platform/db/cp932collation.h"

#include <QFile>

#include <sqlite3.h>

namespace rova::test {

QString rawIntegrityOf(const QString& path)
{
    sqlite3* db = nullptr;
    // SQLite can hand back a connection even when opening fails, so it is closed here too.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    db::cp932collation::install(db); // the indexes of text keys compare with it
    sqlite3_stmt* check = nullptr;
    QString found;
    // Only the first row of the check's output is kept; a failed prepare or step gives SQLite's
    // error message instead.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK
        && sqlite3_step(check) == SQLITE_ROW)
        found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
    else
        found = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(check);
    sqlite3_close(db);
    return found;
}

} // namespace rova::test
