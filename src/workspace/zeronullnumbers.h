#pragma once

namespace rova::db {
class Table;
}

namespace rova::workspace {

/// Sets every 16-bit, 32-bit, float and currency field of the row being edited that is still
/// null to 0, as new and converted header and work-item rows are stored.
void SetNullNumbersToZero(db::Table& table);

} // namespace rova::workspace
