#pragma once

#include "features/export/workbook/coverstep.h"
#include "features/export/workbook/estimateworkbookdata.h"
#include "features/export/workbook/excelexportoptions.h"
#include "platform/sheet/worksheet.h"

#include <span>

namespace rova::exports {

/// Runs a layout's cover program on the first sheet: every step in order, merges left out
/// under speed priority (but those kept in it), borders only with borders, the page-number
/// cell only with page breaks, the own-company steps only when the row was found.
void writeCover(sheet::Worksheet& sheet, std::span<const CoverStep> steps,
    const EstimateWorkbookData& data, const ExcelExportOptions& options);

/// The text a cover cell shows.
QString coverText(CoverText text, const EstimateWorkbookData& data,
    const ExcelExportOptions& options);

/// The submission date as the editor shows it: era, era year, "年", month, "月", day, "日".
QString submissionDateText(const QVariantMap& header);

} // namespace rova::exports
