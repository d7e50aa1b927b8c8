#pragma once

#include "features/export/text/estimateexportchoices.h"
#include "features/export/text/estimateexportvalues.h"
#include "platform/sheet/workbook.h"

namespace rova::exports {

/// The width in characters of a detail column of the field workbook.
int fieldsColumnWidth(const EstimateExportData& data, const QString& field);

/// The header block of a field workbook from row 1 of `sheet` (columns A and B 15 and 30
/// wide when there is one): label and value of every chosen item, the amounts and the fields
/// `grouped` with digit grouping and no decimals (blank for zero). Returns the rows written.
int writeWorkbookCover(sheet::Worksheet& sheet, const QList<ChosenHeaderValue>& chosen,
    std::initializer_list<const char*> grouped);

/// The estimate as plain tables: with the cover on, a first sheet "件名" holding the header
/// items as label and value (columns 15 and 30 wide; the amounts and `fRoumu1` grouped without
/// decimals, blank for zero); then a sheet "明細" + n per work item (n its place in the order;
/// without the cover the first work item takes the first sheet) with a title row of the detail
/// labels and one row per line but tax, subtotal and note lines. Every value goes in as if
/// typed (Worksheet::setTyped): a number text becomes a number shown as written.
sheet::Workbook estimateFieldsWorkbook(const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts);

} // namespace rova::exports
