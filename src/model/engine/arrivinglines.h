#pragma once

#include "model/engine/enginescope.h"

namespace rova::model {

/// Lines that entered a work item without being typed (the detail-line import) are posted as
/// a typed line is: each settles its price pair by the estimate's tax mode
/// (LinePricePair::settle) and takes its amounts from its quantities and prices
/// (computeLineAmounts); then the work item's automatic formula lines, its subtotal and tax
/// lines and the totals up to the header follow (the roll-up of a posted line). All or
/// nothing: an error (an amount out of the money range) undoes every change and passes on.
class ArrivingLines {
public:
    explicit ArrivingLines(const EngineScope& scope);

    /// Posts lines `firstLineNo` to `lastLineNo` of work item `kouNo`.
    void PostLines(int kouNo, int firstLineNo, int lastLineNo);

private:
    EngineScope scope_;
};

} // namespace rova::model
