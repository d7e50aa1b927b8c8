#pragma once

#include "features/export/workbook/workbooklayout.h"
#include "platform/sheet/worksheet.h"

namespace rova::exports {

/// Makes a written sheet print as the layout's pages in the spreadsheet program of this
/// platform, whose columns come out wider than the layouts were drawn for (sheet/pagefit.h):
/// an amount or unit-price column, and a cover amount, is widened where a nine-digit amount, or
/// its own wider figure, at its font size would show "###"; the stamp boxes move left where they reach past the last
/// column of the cells; then the print scale is set so that each page a manual break closes
/// prints as one page and every page as wide as the used columns fits its paper (the rows
/// after the last break, all of them without page breaks, the program cuts itself). Rows,
/// columns, breaks and texts stay the layout's.
void fitForPrinting(sheet::Worksheet& sheet, const WorkbookLayout& layout);

} // namespace rova::exports
