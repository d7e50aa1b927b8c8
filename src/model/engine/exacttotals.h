#pragma once

#include "model/engine/totalsvector.h"

#include <array>

namespace rova::model {

/// The 22 totals of a work item or of the header kept exactly, so that a total changed by the
/// difference of one line is the total that summing its lines gives: each figure is taken as a
/// whole number of its unit, money in ten-thousandths (Currency) and the labour-factor totals in
/// hundred-millionths (a quantity of three decimals times a labour factor of five), and added
/// as such, in any order. A total read back from its field gives its units again while it stays
/// below 2.7 × 10^11 (money with decimals; whole money at any size) or 4.5 × 10^7 (labour
/// factors).
class ExactTotals {
public:
    ExactTotals() = default;
    /// The units of `totals`; a figure outside the money range throws MoneyOutOfRange.
    explicit ExactTotals(const TotalsVector& totals);

    ExactTotals& operator+=(const ExactTotals& other);
    ExactTotals& operator-=(const ExactTotals& other);

    /// The totals as numbers; a money total beyond the money range throws MoneyOutOfRange.
    TotalsVector totals() const;

private:
    std::array<__int128, TotalsVector::Size> units_{};
};

} // namespace rova::model
