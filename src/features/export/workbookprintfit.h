#pragma once

#include "features/export/workbooklayout.h"
#include "platform/sheet/worksheet.h"

namespace rova::exports {

/// Makes a written sheet print as the layout's pages in the spreadsheet program of this
/// platform, whose columns come out wider than the layouts were drawn for (sheet/pagefit.h):
/// an amount or unit-price column, and a cover amount, is widened where a nine-digit amount at
/// its font size would show "###"; the stamp boxes move left where they reach past the last
/// column of the cells; then the print scale is set so that each page between the manual
/// breaks prints as one page. Rows, columns, breaks and texts stay the layout's.
void fitForPrinting(sheet::Worksheet& sheet, const WorkbookLayout& layout);

} // namespace rova::exports
