#pragma once

#include "features/export/text/estimateexportdata.h"

namespace rova::db {
class Table;
}

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// Every field of the current row of `table` as plain text.
FieldTexts rowTexts(const db::Table& table);

/// The estimate `key` of the work tables as the estimate text export writes it: the tables
/// prepared as the reports prepare them (print codes renumbered when the settings ask for
/// print order, else by parent; the attached work items), read into plain values with the
/// supplier names looked up; the tables are put back on every way out. Throws
/// std::runtime_error when the estimate is missing.
EstimateExportData readEstimateExportData(documents::DataModule& dataModule, const QString& key);

} // namespace rova::exports
