/*
 * Attaches table files to one SQLite connection under generated schema names and detaches them
 * again. schemas_ lists the names still attached, and named_ only grows, so this object never
 * hands out a name twice.
 */
#include "platform/db/attachedfiles.h"

#include "platform/db/pagecache.h"
#include "platform/db/sqlitefailure.h"
#include "platform/db/statement.h"

#include <sqlite3.h>

namespace rova::db {

// An attached file syncs fully (SQLite's default for it; a transaction is open, where the
// level cannot be set).
QString AttachedFiles::attach(sqlite3* db, const QString& path)
{
    // Passing -1 reads the connection's current attach limit without changing it.
    const int limit = sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, -1);
    if (int(schemas_.size()) >= limit)
        throw DatabaseError(
            QStringLiteral("%1 に書き込めません: 一つの操作で書き込めるテーブルは %2 個までです。")
                .arg(tableNamed(path))
                .arg(limit + 1));
    // The first file is named rova_file1, the next rova_file2, and so on.
    const QString schema = QStringLiteral("rova_file%1").arg(++named_);
    Statement attach(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema), path);
    attach.bindText(0, path);
    attach.run();
    schemas_.push_back(schema);
    setPageCache(db, schema, path);
    return schema;
}

void AttachedFiles::detachAll(sqlite3* db)
{
    std::vector<QString> kept;
    for (const QString& schema : schemas_) {
        const QByteArray detach = QStringLiteral("DETACH DATABASE %1").arg(schema).toUtf8();
        // A schema whose detach fails stays in the list and is tried again at the next detachAll.
        if (sqlite3_exec(db, detach.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            kept.push_back(schema);
    }
    schemas_ = std::move(kept);
}

} // namespace rova::db
