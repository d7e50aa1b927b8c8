#pragma once

#include "core/settingsrow.h"

namespace rova::db {
class Table;
}

namespace rova::workspace {

/// The settings record's row (the data module's `TblDrv`) as values by field name; empty
/// when the data module or the row is not there.
core::SettingsRow CurrentSettings();
/// The current row of an open table as values by field name (nulls left out).
core::SettingsRow RowValues(db::Table& table);

} // namespace rova::workspace
