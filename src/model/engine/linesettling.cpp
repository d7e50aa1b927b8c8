/*
 * Settles one detail line in place and compares it with a copy taken before the change. A
 * price-text line has its prices cleared, then the price pair is settled in the estimate's tax
 * mode and the amounts are recomputed. unwhole runs the same step on a copy and reports the
 * differences, so both share one rule of wholeness.
 */
#include "model/engine/linesettling.h"

#include "model/engine/decimaltext.h"
#include "model/engine/estimatecontext.h"
#include "model/engine/lineamountrule.h"
#include "model/engine/linedifferences.h"
#include "model/engine/linepricepair.h"
#include "model/engine/linerow.h"

namespace rova::model {

namespace {

/// A price text's numbers: an empty one stays empty, any other becomes 0.
void clearNumber(QString& text)
{
    // The parsed value is compared, so a text already worth 0 keeps its own form and "12.5"
    // becomes "0".
    if (decimalTextValue(text) != 0)
        text = QStringLiteral("0");
}

} // namespace

LineSettling::LineSettling(const EstimateContext& context)
    : context_(context)
{
}

bool LineSettling::settles(const LineRow& line)
{
    return !line.hinCD.trimmed().isEmpty() && !line.isReference()
        && LinePricePair::isPairKind(line.gyoKu);
}

bool LineSettling::settle(LineRow& line) const
{
    if (!settles(line))
        return false;
    // Taken before any step, so the result reports changes from the clearing, the pair and the
    // amounts alike.
    const LineRow held = line;
    if (line.gyoKu == LinePriceText) {
        clearNumber(line.mTan);
        clearNumber(line.mGen);
        line.teiTan = 0;
    }
    LinePricePair(context_).settle(line, context_.taxMode);
    computeLineAmounts(line, context_);
    return !differences(held, line).empty();
}

UnwholeList LineSettling::unwhole(const LineRow& line) const
{
    LineRow whole = line;
    settle(whole);
    return differences(line, whole);
}

} // namespace rova::model
