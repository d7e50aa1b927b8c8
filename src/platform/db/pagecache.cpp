#include "platform/db/pagecache.h"

#include "platform/db/statement.h"

namespace rova::db {

void setPageCache(sqlite3* db, const QString& schema, const QString& path)
{
    // A negative size counts KiB: 8192 KiB, 8 MiB.
    Statement(db, QStringLiteral("PRAGMA %1.cache_size = -8192").arg(schema), path).run();
    Statement(db, QStringLiteral("PRAGMA %1.cache_spill = 1000").arg(schema), path).run();
}

} // namespace rova::db
