#pragma once

#include "features/export/estimateexportchoices.h"
#include "features/export/estimateexportvalues.h"
#include "platform/sheet/workbook.h"

namespace rova::exports {

/// The width in characters of a detail column of the field workbook.
int fieldsColumnWidth(const EstimateExportData& data, const QString& field);

/// The estimate as plain tables: with the cover on, a first sheet "件名" holding the header
/// items as label and value (columns 15 and 30 wide; the amounts and `fRoumu1` grouped without
/// decimals, blank for zero); then a sheet "明細" + n per work item (n its place in the order;
/// without the cover the first work item takes the first sheet) with a title row of the detail
/// labels and one row per line but tax, subtotal and note lines. Every value is a text.
sheet::Workbook estimateFieldsWorkbook(const EstimateExportData& data,
    const EstimateExportChoices& choices, const CoverTexts& coverTexts);

} // namespace rova::exports
