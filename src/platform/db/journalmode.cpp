#include "platform/db/journalmode.h"

#include <sqlite3.h>

namespace rova::db {

void useRollbackJournal(sqlite3* db, const QString& schema)
{
    const QByteArray pragma = QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(schema).toUtf8();
    sqlite3_exec(db, pragma.constData(), nullptr, nullptr, nullptr);
}

} // namespace rova::db
