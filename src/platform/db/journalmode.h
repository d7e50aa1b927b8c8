#pragma once

#include <QString>

struct sqlite3;

namespace rova::db {

/// Whether the table file at `path` is in SQLite's write-ahead log's mode, read from its header
/// (bytes 18 and 19 say 2 there), without a connection. A file that is missing or too short to
/// say is not.
bool inWriteAheadLog(const QString& path);

/// Takes the table file at `path` out of the write-ahead log's mode, if its header says it is
/// in it, before a connection of the program opens it: only files with a rollback journal are
/// committed as one when a transaction writes several (the log commits each file on its own).
/// SQLite moves the log's committed rows into the file first. Where the file cannot be taken
/// out (another program, or an earlier version, has it open in that mode; the file cannot be
/// written) it stays there, and no change of several files takes it in
/// (`requireRollbackJournal`); nothing here throws. True when the file keeps a rollback journal
/// afterwards.
bool leaveWriteAheadLog(const QString& path);

/// Gives schema `schema` of `db` a rollback journal, never the write-ahead log, and says
/// whether it has one afterwards: SQLite keeps the log's mode while another connection has the
/// file open in it.
bool useRollbackJournal(sqlite3* db, const QString& schema);

/// For a file about to be committed with others in one transaction of `db`, whose write lock
/// `db` holds (no other connection changes its mode then): throws DatabaseError naming the
/// table file `path` when schema `schema` is in the write-ahead log's mode, which would commit
/// it on its own.
void requireRollbackJournal(sqlite3* db, const QString& schema, const QString& path);

} // namespace rova::db
