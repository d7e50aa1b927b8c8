/*
 * Builds a line's exact contribution to the subtotal and tax lines over it, as MoneySum figures
 * that can be added and subtracted. Subtracting an old share from a new one gives the change to
 * pass on to the range lines. walkReaches decides which range lines a given line reaches.
 */
#include "model/engine/rangeshare.h"

#include "model/engine/linekind.h"
#include "model/engine/linerow.h"
#include "model/engine/rangespan.h"
#include "model/moneyoutofrange.h"

#include <algorithm>

namespace rova::model {

RangeShare RangeShare::of(const LineRow& line)
{
    RangeShare share;
    // Kinds outside LineNormal to LineTax add nothing, so their share stays empty.
    if (line.gyoKu < LineNormal || line.gyoKu > LineTax)
        return share;
    const std::size_t amounts = line.amounts.size();
    for (std::size_t p = 0; p < amounts; ++p)
        share.subtotal[p] += checkedCurrency(line.amounts[p]);
    // The two slots after the fourteen amounts (indices 14 and 15) hold souKin and then teiKin.
    share.subtotal[amounts] += checkedCurrency(line.souKin);
    share.subtotal[amounts + 1] += checkedCurrency(line.teiKin);
    // Only kinds up to LineAutoFormula feed a tax line's base, and only with fKin, amounts[0].
    if (line.gyoKu <= LineAutoFormula)
        share.base = share.subtotal[0];
    return share;
}

RangeShare& RangeShare::operator+=(const RangeShare& other)
{
    for (std::size_t i = 0; i < subtotal.size(); ++i)
        subtotal[i] += other.subtotal[i];
    base += other.base;
    return *this;
}

RangeShare& RangeShare::operator-=(const RangeShare& other)
{
    for (std::size_t i = 0; i < subtotal.size(); ++i)
        subtotal[i] -= other.subtotal[i];
    base -= other.base;
    return *this;
}

bool RangeShare::empty() const
{
    return base.isZero()
        && std::all_of(subtotal.begin(), subtotal.end(), [](const MoneySum& v) { return v.isZero(); });
}

bool walkReaches(const RangeSpan& range, int lineNo, bool firstExists)
{
    if (!firstExists || lineNo < range.first || lineNo > range.last)
        return false;
    return range.gyoNo < range.first || range.gyoNo > lineNo;
}

} // namespace rova::model
