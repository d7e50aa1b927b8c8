#pragma once

#include "features/export/totals/totalsexportdata.h"

#include <QByteArray>

namespace rova::exports {

/// The purchase order as tab-separated (`separator` TAB) or comma-separated text, quoted as
/// the estimate text is: when the header list's first row has a label (whatever the cover
/// flag says), one line per header item holding its value; then one line per written row of
/// the totals (a row with a code and a quantity, unit price or amount) holding the values of
/// the detail items. CSV writes the items marked for it (and 見積金額, 見積原価) as plain
/// numbers, an empty one as "0"; 利益率 and 工数 stay as the grid shows them.
QByteArray purchaseOrderText(
    const TotalsExportData& data, const EstimateExportChoices& choices, QChar separator);

/// The purchase order as a web page: the title `fKMei`, the table of the header items (when
/// the header list's first row has a label), the table of the detail items with their widths
/// and alignments and one row per written row, the values as the grid shows them, escaped.
QByteArray purchaseOrderHtml(const TotalsExportData& data, const EstimateExportChoices& choices);

} // namespace rova::exports
