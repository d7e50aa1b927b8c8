#pragma once

#include "platform/db/tabledef.h"
#include "platform/db/tablefilelock.h"

#include <QString>
#include <QStringList>

/// Table files as files in a folder: each table is one SQLite database named like the table
/// (`Q8MEISAI.DB`). Names resolve case-insensitively inside the folder; a new file takes the
/// canonical spelling of its definition. A name without a suffix gets ".DB"; a name holding a
/// path separator is refused.
namespace rova::db::tablefiles {

/// The path of the existing file `tableName` in `folder` (any spelling), or empty. A
/// replacement of the folder's files a killed process left half done is undone first
/// (os::StagingFolder::undoLeftReplacements; DatabaseError where it cannot be), so that no
/// process opens a table of a half-replaced folder.
QString resolve(const QString& folder, const QString& tableName);
bool exists(const QString& folder, const QString& tableName);

/// Creates the table of `def` in `folder` with its indexes, replacing an existing file of that
/// name (in any spelling). Fails while it is open, in this process or another.
void create(const QString& folder, const TableDef& def);
/// Deletes the table file and SQLite's side files. Fails while it is open, here or elsewhere.
void remove(const QString& folder, const QString& tableName);
/// Deletes every row (the file and its definition stay). A table a cursor of this process has
/// open is emptied through it (its cursors follow); one closed here is held alone first, so
/// it fails while another program has it open.
void empty(const QString& folder, const QString& tableName);
/// Deletes every row of each of the tables: all of them are held alone first, so while any
/// one is open, here or elsewhere, none is emptied.
void empty(const QString& folder, const QStringList& tableNames);
/// Adds an index to the table's definition and file. Fails while it is open.
void addIndex(const QString& folder, const QString& tableName, const IndexDef& index);
/// Drops and creates again every index the table's definition lists, in one transaction:
/// either all are rebuilt or the file stays as it was. Rows that break a unique index
/// (KeyViolation) or any other database error are passed on. Fails while it is open.
void rebuildIndexes(const QString& folder, const QString& tableName);
/// Copies a table file (rows, definition, indexes) to `targetFolder`, under `targetName` or
/// the source's own name, replacing an existing table there. Consistent even while the source
/// is open and being written.
void copy(const QString& folder, const QString& tableName, const QString& targetFolder,
    const QString& targetName = {});
/// The names, as they are in `folder`, of the files that make up the table `tableName` there:
/// its file and the side files of its store that exist; empty when the table does not exist.
/// Throws while the table is open in this process (its files are not to be replaced then).
QStringList filesOfClosed(const QString& folder, const QString& tableName);
/// Holds the table file `tableName` of `folder` (existing or not) alone until the hold goes,
/// for replacing its files by other means: throws DatabaseError while a cursor of this process
/// ("使用中") or another process ("他のﾌﾟﾛｸﾞﾗﾑが使用中") has it open; no process opens it while
/// the hold lasts.
TableFileLock holdForReplacing(const QString& folder, const QString& tableName);
/// The definition stored in an existing table file.
TableDef definition(const QString& folder, const QString& tableName);
/// Gives the stored fields of the table `def.fileName` in `folder` the rules of `def` (its
/// field list taken whole; the stored file name and indexes stay), in one transaction, when
/// its stored fields have the structure of `def` (the same count and order, names alike but
/// for case, the same types and text widths) and their rules differ. Returns whether it
/// wrote. Left as it is, returning false: a missing table, one of another structure, one a
/// cursor of this process has open, one another process is writing or replacing (busy) and
/// one that cannot be written (a read-only file or folder). Other failures are passed on.
/// Cursors of other processes keep the rules they opened the table with.
bool updateFieldRules(const QString& folder, const TableDef& def);

} // namespace rova::db::tablefiles
