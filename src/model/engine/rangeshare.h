#pragma once

#include "model/moneysum.h"

#include <array>
#include <cstddef>

namespace rova::model {

struct LineRow;
struct RangeSpan;

/// What a line adds to the range lines whose walk reaches it (TotalsRollup::CalcSubtotalLine,
/// CalcTaxLine), exactly: to a subtotal its fourteen amounts, its tax-included and its
/// list-price amount (lines of kinds 0 to 4), to a tax line's base its amount (kinds 0 to 3).
/// The difference of two shares is what a change of the line makes to those range lines.
struct RangeShare {
    /// The fourteen amounts, then the tax-included and the list-price amount.
    static constexpr std::size_t SubtotalFigures = 16;

    std::array<MoneySum, SubtotalFigures> subtotal{};
    MoneySum base;

    /// The share of `line`; an amount outside the money range throws MoneyOutOfRange.
    static RangeShare of(const LineRow& line);

    RangeShare& operator+=(const RangeShare& other);
    RangeShare& operator-=(const RangeShare& other);
    bool empty() const;
};

/// Whether the walk over the lines of range line `range` reaches line `lineNo`: it starts at
/// its first line, which must exist (`firstExists`), and goes on to its last, stopping at the
/// range line itself.
bool walkReaches(const RangeSpan& range, int lineNo, bool firstExists);

} // namespace rova::model
