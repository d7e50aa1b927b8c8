#pragma once

#include "features/export/workbook/estimateworkbookdata.h"
#include "features/export/workbook/excelexportoptions.h"
#include "platform/sheet/workbook.h"

namespace rova::exports {

/// The estimate workbook of one paper layout (`options.paper`): the layout's cover block on the
/// first sheet, then the detail pages of every work item with lines: page number, title and
/// heading (not on the page under the cover), the column titles, a brought-forward row when
/// its text is set and the running total is not 0, the lines, and a carry-forward or total row
/// with the running total, framed; with page breaks every page takes the layout's rows and
/// ends with a manual break. With one sheet per work item every work item but the top level
/// starts a sheet of its own. `underscoreAsSpace` (`HinUBFlg`) shows the first "_" of a name
/// as a blank in the layouts that do not split names. Throws std::runtime_error for a line
/// whose quantity, price or amount text is no number.
sheet::Workbook writeEstimateWorkbook(const EstimateWorkbookData& data,
    const ExcelExportOptions& options, bool underscoreAsSpace);

} // namespace rova::exports
