#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

/// Looking at a table file that may be damaged: whether it is, and what of it can still be read.
namespace rova::db::tablefiles {

/// Whether the existing table file `tableName` of `folder` is damaged: SQLite finds it
/// malformed (a page, an index, a journal a killed commit left that played back into it) or no
/// database at all, or it lacks the program's table and its definition (a file of no length,
/// another program's database). It is held alone while it is looked at, so TableInUse while
/// another process has it open; a journal left beside it is played back first, as any opening
/// that may write does. A missing file is no damaged one. Any other failure (a file that cannot
/// be opened or read) is thrown as its use would throw it.
bool isDamaged(const QString& folder, const QString& tableName);

/// The rows of a table file as far as they could be read.
struct ReadableRows {
    QList<QVariantMap> rows; ///< the values of the fields asked for, in the file's order
    bool whole = false; ///< every row was read (false: the file stopped the read, or is missing)
};

/// The fields `fields` of the rows of the table file `tableName` of `folder`, read up to the
/// first damage: for telling what a damaged file held. Nothing here throws.
ReadableRows readableRows(
    const QString& folder, const QString& tableName, const QStringList& fields);

} // namespace rova::db::tablefiles
