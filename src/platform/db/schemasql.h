#pragma once

#include "platform/db/tabledef.h"

#include <QByteArray>
#include <QString>

/// SQL text and the stored definition of a table file (internal to the data layer). Every
/// identifier comes from a table definition, checked by `checkTableDef`; values are never
/// spliced into SQL text.
namespace rova::db::schemasql {

/// The name of the one table inside each table file, so that a query may name a file's table
/// as `Q8TIS.DB` (schema Q8TIS, table DB).
inline constexpr const char* tableName = "DB";

/// Throws DatabaseError when a name of the definition is not a plain identifier or an index
/// names an unknown field.
void checkTableDef(const TableDef& def);

QString quoted(const QString& identifier);
QString createTableSql(const TableDef& def);
QString createIndexSql(const TableDef& def, const IndexDef& index);
QString indexSqlName(const IndexDef& index);
/// "a COLLATE CP932_NOCASE" for a field of a case-insensitive index, else "a".
QString keyTerm(const QString& field, const IndexDef& index);

QByteArray encode(const TableDef& def);
TableDef decode(const QByteArray& json);

} // namespace rova::db::schemasql
