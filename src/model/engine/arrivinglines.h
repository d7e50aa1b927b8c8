#pragma once

#include "model/engine/enginescope.h"
#include "model/moneyoutofrange.h"

#include <set>

namespace rova::model {

/// An arriving line whose own figures leave the money range or their fields (its amount, its
/// tax-included amount): the refusal, with the line's number.
class ArrivingLineRefused : public MoneyOutOfRange {
public:
    ArrivingLineRefused(const MoneyOutOfRange& refusal, int gyoNo)
        : MoneyOutOfRange(refusal)
        , gyoNo_(gyoNo)
    {
    }
    int gyoNo() const { return gyoNo_; }

private:
    int gyoNo_;
};

/// Lines that entered a work item without being typed (the detail-line import) are posted as
/// a typed line is: each settles its price pair by the estimate's tax mode
/// (LinePricePair::settle) and takes its amounts from its quantities and prices
/// (computeLineAmounts); then the work item's automatic formula lines, its subtotal and tax
/// lines and the totals up to the header follow (the roll-up of a posted line). All or
/// nothing: an error (an amount out of the money range) undoes every change and passes on, as
/// ArrivingLineRefused when a line's own figures refused it.
class ArrivingLines {
public:
    explicit ArrivingLines(const EngineScope& scope);

    /// Posts lines `firstLineNo` to `lastLineNo` of work item `kouNo`.
    void PostLines(int kouNo, int firstLineNo, int lastLineNo);
    /// The roll-up after lines arrived in work item `kouNo`: its automatic formula lines, the
    /// subtotal and tax lines of it and of the work items in `changed` (sub-items whose lines
    /// changed on the way, as a paste's), then their totals carried up to the header.
    void RollUp(int kouNo, std::set<int> changed = {});

private:
    EngineScope scope_;
};

} // namespace rova::model
