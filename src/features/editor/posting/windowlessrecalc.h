#pragma once

namespace rova::documents {
class EstimateDocument;
}

namespace rova::editor {

/// The whole-estimate recalculation as the program runs it for another part of itself (in
/// the estimate's own tax mode, compound prices kept: the opening of a flagged estimate), on
/// a document no window shows: the engine and the posting handlers an editor window attaches
/// are made for the run. False when the references run in a circle (its message was shown);
/// any other error leaves the estimate as it was and passes on.
bool RecalcWithoutWindow(documents::EstimateDocument& document);

/// The check the save runs before writing, on a document no window shows: true, after its
/// message naming the work item was shown, when a work item's or the estimate's totals
/// disagree with its lines.
bool CheckTotalsWithoutWindow(documents::EstimateDocument& document);

/// Posts lines `firstLineNo` to `lastLineNo` of work item `kouNo`, which arrived without being
/// typed (the detail-line import), as typed lines are posted (model::ArrivingLines): price
/// pair, amounts and the roll-up, in the estimate's context read afresh.
void PostArrivedLines(
    documents::EstimateDocument& document, int kouNo, int firstLineNo, int lastLineNo);

} // namespace rova::editor
