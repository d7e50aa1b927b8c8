#pragma once

#include "model/settingsrow.h"

namespace rova::db {
class Table;
}

namespace rova::documents {

/// The settings record's row (the data module's `TblDrv`) as values by field name; empty
/// when the data module or the row is not there.
model::SettingsRow CurrentSettings();
/// The current row of an open table as values by field name (nulls left out).
model::SettingsRow RowValues(db::Table& table);

} // namespace rova::documents
