#pragma once

#include "features/export/workbook/estimateworkbookdata.h"
#include "features/export/workbook/excelexportoptions.h"

#include <QString>

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// The estimate `key` of the work tables as the workbook shows it: the tables prepared as the
/// reports prepare them (`documents::prepareWorkItems`) (print codes renumbered when the settings
/// ask for print order; every attached work item, printed or not), read into plain values; the
/// tables are closed again on every way out. Throws std::runtime_error when the estimate is
/// missing.
EstimateWorkbookData readEstimateWorkbookData(documents::DataModule& dataModule,
    const QString& key);

/// The registry's `HinUBFlg` of the data module's registry store (default true).
bool underscoreAsSpace(documents::DataModule& dataModule);

/// The whole export: reads the estimate, writes the workbook of `options.paper` and saves it as
/// `fileName` (.xlsx, replaced only when complete). The export dialog and `estimate-tool
/// export --format xlsx` both run it. Throws std::runtime_error (sheet::SheetError for the
/// file) with the message.
void exportEstimateWorkbook(documents::DataModule& dataModule, const QString& key,
    const ExcelExportOptions& options, const QString& fileName);

} // namespace rova::exports
