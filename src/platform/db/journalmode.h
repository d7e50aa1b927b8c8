#pragma once

#include <QString>

struct sqlite3;

namespace rova::db {

/// Gives schema `schema` of `db` a rollback journal, never the write-ahead log: only files with a
/// rollback journal are committed as one when a transaction writes several (the log commits each
/// file on its own). A file an earlier build left in the log's mode is taken out of it, once no
/// other connection has it open; where another still has, it stays, and is committed on its own.
void useRollbackJournal(sqlite3* db, const QString& schema);

} // namespace rova::db
