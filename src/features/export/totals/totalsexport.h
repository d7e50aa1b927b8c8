#pragma once

#include "features/export/totals/totalsexportdata.h"

#include <QStringList>

namespace rova::documents {
class DataModule;
}

namespace rova::exports {

/// What the purchase-order and material-totals exports write from: the source with the
/// header of estimate `source.key`, the own company it names and the item kinds, read from the
/// data module (the tables left open or closed as they were). Throws HeaderLookupFailure when
/// the estimate has no header.
TotalsExportData readTotalsExportData(
    documents::DataModule& dataModule, const TotalsExportSource& source);

/// The purchase-order export of `choices.kind` (tab text, CSV or web page) as `fileName`,
/// replaced only when complete. The purchase-order dialog and `estimate-tool export --format
/// order-tab|order-csv|order-html` both run it. Throws std::runtime_error with the message.
void exportPurchaseOrder(documents::DataModule& dataModule, const TotalsExportSource& source,
    const EstimateExportChoices& choices, const QString& fileName);
/// The material-totals export of `choices.kind` (tab text, CSV, web page or the workbook as
/// .xlsx) as `fileName`; the dialog and `estimate-tool export --format
/// totals-tab|totals-csv|totals-html|totals-xlsx` both run it.
void exportMaterialTotals(documents::DataModule& dataModule, const TotalsExportSource& source,
    const EstimateExportChoices& choices, const QString& fileName);

/// The body of a mail of either export: the web page's lines for a web page, else the lines
/// of the tab text (tab kind) or the comma text (every other kind).
QStringList purchaseOrderMailBody(documents::DataModule& dataModule,
    const TotalsExportSource& source, const EstimateExportChoices& choices);
QStringList materialTotalsMailBody(documents::DataModule& dataModule,
    const TotalsExportSource& source, const EstimateExportChoices& choices);

} // namespace rova::exports
