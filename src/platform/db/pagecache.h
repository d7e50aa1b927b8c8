#pragma once

#include <QString>

struct sqlite3;

namespace rova::db {

/// Sets the page cache of schema `schema` ("main", or a file attached to a transaction's
/// connection) on `db` (`path` names the file in messages): 8 MiB of pages kept for reading
/// rows one at a time by row id, and changed pages kept in memory until the commit up to 1000
/// of them (about 16 MiB of the new files' 16 KiB pages). Written out earlier they would lock
/// the file against every reader (the backup thread, queries, other workstations) for the rest
/// of the transaction; only bulk work of thousands of rows goes beyond, which would otherwise
/// hold the whole change in memory. Both settings belong to each schema of a connection, so a
/// file attached to a transaction takes them too.
void setPageCache(sqlite3* db, const QString& schema, const QString& path);

} // namespace rova::db
