#pragma once

#include "model/settingsrow.h"

#include <QString>

namespace rova::db {
class Table;
}

namespace rova::model {
struct SettingsMirrors;
}

namespace rova::documents {

/// The settings record's row (the data module's `TblDrv`) as values by field name; empty
/// when the data module or the row is not there.
model::SettingsRow CurrentSettings();
/// The current row of an open table as values by field name (nulls left out).
model::SettingsRow RowValues(db::Table& table);
/// Reads `mirrors` as the program does when it starts: from the settings record, the
/// tax-included price decimals (always 1) and the program's values in the registry store
/// `registryFile`.
void ReadSettingsMirrors(model::SettingsMirrors& mirrors, const QString& registryFile);

} // namespace rova::documents
