#pragma once

#include "features/reports/form/reportform.h"
#include "features/reports/layout/reportcontrols.h"
#include "platform/print/recordedpage.h"

#include <functional>
#include <limits>
#include <vector>

namespace rova::reports::test {

/// Called before each detail row is drawn with the form's controls, the row (from 1) and the
/// pattern of the detail band, so a test can put sample values into the detail labels.
using RowFiller = std::function<void(ReportControls&, int row, int pattern)>;

/// Draws two pages of the layout loaded into `form` onto a recorder at `dpi`, as a report's page
/// loop does with the form's operations: page 1 in pattern 1 (its header alone when the layout
/// has a cover page), page 2 in pattern 2, each with its page header and column heading at the
/// top margin, every detail row of the page (at most `maxRows`), the page foot below the last
/// row and the grids that belong to the page.
std::vector<print::RecordedPage> paintTwoPages(ReportForm& form, int dpi,
    const RowFiller& fillRow = {}, int maxRows = std::numeric_limits<int>::max());

} // namespace rova::reports::test
