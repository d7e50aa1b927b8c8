#pragma once

#include "features/reports/estimate/totalsgridreport.h"

namespace rova::reports {

/// `TFrmQr2`: the material totals report (材料集計表). Every row of the totals grid takes a
/// row slot in grid order; a heading row prints its code and name only; the slots after the
/// last row print empty.
class MaterialTotalsReport : public TotalsGridReport {
public:
    using TotalsGridReport::TotalsGridReport;

    /// `PrintMaterialTotals`: runs the whole report onto the preview page file or `printer`.
    /// A grid without rows prints no page: the run does not start.
    RunResult PrintMaterialTotals(std::unique_ptr<print::PageSink> printer = {});

private:
    void printPage();

    int nextRow_ = 0;
};

} // namespace rova::reports
