#pragma once

#include "platform/db/tabledef.h"

// The definition groups the schema catalog is assembled from (internal to
// the schema module; the rest of the system uses schema.h).

namespace rova::model::schema {

/// Tables of open estimates and their clipboard copies (work folder).
QList<db::TableDef> workTableDefs();
/// Settings record, items-master list and price-book units (work folder).
QList<db::TableDef> installationTableDefs();
/// The shared masters (masters folder).
QList<db::TableDef> masterTableDefs();
/// Items, classifications and set rows (items-master folder).
QList<db::TableDef> itemsMasterTableDefs();

} // namespace rova::model::schema
