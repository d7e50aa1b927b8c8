#pragma once

#include "model/coveritemsources.h"

namespace rova::reports {

class ReportControls;

/// How a layout report fills its header print items.
struct CoverItemOptions {
    int reportKind = 1; ///< `TReportKind` as a number, 1 to 6
    bool zeroSuppression = false; ///< amounts print with "#" (a zero prints empty), else "#0"
    /// False when the print dialog's "提出日を印刷しない" is on: the submission date's year,
    /// month and day stay blank.
    bool printSubmissionDate = true;
    int band = 1; ///< band kind whose labels are filled
};

/// `FillCoverItems`: sets the captions of the header print items ("KPr" + band + pattern + code)
/// in every pattern 1 to 7 of `options.band`: title, numbers, dates, customer, person in charge,
/// amounts and tax by the estimate's tax mode, conditions, memo, the material-totals figures for
/// kinds 2 and 5, the cost-class figures for kind 3 and the own company (not for kind 4). Labels
/// the layout does not hold are skipped. A tax rounding that is no number raises
/// text::ConvertError.
void FillCoverItems(
    ReportControls& form, const model::CoverItemSources& sources, const CoverItemOptions& options);

} // namespace rova::reports
