#include "model/engine/lineamountrule.h"

#include "model/engine/costclasses.h"
#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/linerow.h"
#include "model/engine/totalsrules.h"
#include "model/rounding.h"

namespace rova::model {

void computeLineAmounts(LineRow& line, const EstimateContext& context)
{
    if (line.hinCD.trimmed().isEmpty())
        return;
    using P = TotalsVector;
    const auto rounded = [&](double value) { return roundWhole(context.amountRounding, value); };
    const auto [q, costQ] = lineQuantities(line, context);
    line.amounts[P::Amount] = rounded(q * decimalTextValue(line.mTan));
    line.souKin = rounded(q * line.souTan);
    line.teiKin = rounded(q * line.teiTan);
    line.amounts[P::Cost] = rounded(costQ * decimalTextValue(line.mGen));
    if (line.code() >= 1000)
        ClassifyCosts(line, context.costRanges);
}

} // namespace rova::model
