#pragma once

#include "platform/db/tabledef.h"

// The schema catalog: one definition (fields in order, indexes) for every
// table of the system, so the data module can open the tables and a first
// start can create them. Canonical file names are in tablenames.h.

namespace rova::model::schema {

/// The folder a table lives in.
enum class TableFolder {
    Work, ///< work folder (alias RUDUZOD6)
    Masters, ///< shared masters folder (alias VADEREV6)
    ItemsMaster, ///< folder of the items master in use (alias RIZIVAD6)
};

/// Every table of the system, each once, grouped by folder (work, masters,
/// items master). The clipboard and copy tables share their main table's
/// fields and indexes.
const QList<db::TableDef>& allTableDefs();

/// The definition of a table file, matched case-insensitively
/// ("q8meisai.db" finds "Q8MEISAI.DB"); nullptr when the system has no such table.
const db::TableDef* findTableDef(const QString& fileName);

/// The definition of a table the caller names from tablenames.h.
/// Throws std::invalid_argument for an unknown name.
const db::TableDef& tableDef(const QString& fileName);

/// The byte width of text field `field` of the table the caller names from tablenames.h; 0
/// for a field of another type. Throws std::invalid_argument for an unknown table or field.
int textWidth(const QString& fileName, const QString& field);

/// The folder of a table. Throws std::invalid_argument for an unknown name.
TableFolder tableFolder(const QString& fileName);

/// The tables of one folder, in the order they are created.
QList<const db::TableDef*> tableDefsIn(TableFolder folder);

/// The alias name of a folder.
QString folderAlias(TableFolder folder);

} // namespace rova::model::schema
