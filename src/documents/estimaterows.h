#pragma once

#include <QString>

namespace rova::db {
class Session;
class Table;
} // namespace rova::db

namespace rova::documents {

/// Opens a work table of the work folder (alias RUDUZOD6) through `table`.
void OpenWorkTable(db::Table& table, const char* tableName);

/// Closes `table`, dropping a row it has in edit instead of posting it: the way out after an
/// error, or of rows that go anyway. Closing would post the row, and a post that fails there
/// has no one left to answer it.
void CloseDroppingEdit(db::Table& table);

/// Deletes the rows of the estimate `key` from the work tables (header, work items, lines,
/// memo, grid layouts) in one transaction; nothing is written where there are none.
void RemoveEstimateRows(db::Session& session, const QString& key);

/// Whether any of those work tables holds a row under the key `key`.
bool EstimateRowsExist(db::Session& session, const QString& key);

} // namespace rova::documents
