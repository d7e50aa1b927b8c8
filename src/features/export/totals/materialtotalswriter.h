#pragma once

#include "features/export/totals/totalsexportdata.h"
#include "platform/sheet/workbook.h"

#include <QByteArray>

namespace rova::exports {

/// The material totals as tab-separated (`separator` TAB) or comma-separated text, quoted as
/// the estimate text is: with the cover on and a header list whose first row has a label, one
/// line per header item (税抜金額 as a plain decimal); then one line per row of the grid,
/// every row included, holding the values of the detail items: a number column's cell as a
/// plain number (an empty cell stays empty), a text column's cell as shown.
QByteArray materialTotalsText(
    const TotalsExportData& data, const EstimateExportChoices& choices, QChar separator);

/// The material totals as a web page: the title `fKMei`, the header table (税抜金額 and
/// 定価金額 grouped), the heading of the work item the totals are for, then the table with the
/// grid's column widths and one row per grid row, every cell as shown (a blank for an empty
/// one), escaped.
QByteArray materialTotalsHtml(const TotalsExportData& data, const EstimateExportChoices& choices);

/// The material totals as a workbook: with the cover on a sheet "件名" holding the header
/// items (税抜金額, 定価金額 and 労務単価 grouped, blank for zero) and the table on a sheet
/// "材料集計"; without it the table alone on "明細1". The table: the detail labels as titles,
/// each column as wide as the grid's column in pixels / 8 + 1, then every grid row with its
/// cells as shown, put in as if typed (Worksheet::setTyped): "12,345" a number shown so.
sheet::Workbook materialTotalsWorkbook(
    const TotalsExportData& data, const EstimateExportChoices& choices);

} // namespace rova::exports
